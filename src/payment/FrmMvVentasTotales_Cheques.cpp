// The F5 lookup of the payment cell or quick box being edited (payment accounts the user may
// use, banks by name, the portfolio cheques on a purchase), a portfolio cheque turned into a
// payment line (another line with the same cheque taken out), and whether any payment was
// entered.
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_MediosDePago.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Collection.h"
#include "platform/vb/Conversions.h"

namespace C = ColMediosPago;

namespace {

// MA_CUENTAS is joined twice so that the account of origin, when there is one, supplies both code
// and description, with the cheque's own account as fallback. The outer joins keep cheques whose
// account is not found. CmdConsultar asks for columns by the names given here, among them the
// alias Banco.
const char* const kCartera =
    "SELECT V_ChequesEnCartera.VENCIMIENTO, V_ChequesEnCartera.IMPORTE, V_ChequesEnCartera.IdBanco AS Banco, "
    "ISNULL(V_ChequesEnCartera.CuentaOrigen, V_ChequesEnCartera.CUENTA) AS Cuenta, "
    "ISNULL(MA_CUENTAS1.DESCRIPCION, MA_CUENTAS.DESCRIPCION) AS cDescripcion, "
    "V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio "
    "FROM V_ChequesEnCartera LEFT OUTER JOIN MA_CUENTAS MA_CUENTAS1 ON V_ChequesEnCartera.CuentaOrigen = "
    "MA_CUENTAS1.CODIGO LEFT OUTER JOIN MA_CUENTAS ON V_ChequesEnCartera.Cuenta = MA_CUENTAS.Codigo "
    "ORDER BY V_ChequesEnCartera.VENCIMIENTO";

}  // namespace

// The Tag of the active control chooses the lookup: blank for payment accounts, SERIE for
// portfolio cheques, V_TA_BANCOS for banks, and other text is taken as the name of the table to
// look in. The value found goes into that control, except for SERIE, which fills the whole line
// and returns on its own.
void FrmMvVentasTotales::CmdConsultar() {
    // Held in a local, so the result goes to the control that was active at the start even if
    // mControlActivo changes while a lookup is open.
    ui::TextBox* control = mControlActivo;
    if (!control) return;
    const QString tag = control->Tag().trimmed();
    // The due date is typed: there is no table to look a date up in.
    if (CodigoIgual(tag, "FECHA")) return;
    Lib_ClsCons3& consulta = gConsulta();
    QString valor;
    if (tag.isEmpty()) {
        valor = ModGlobal::CargaMediosDePagoHabilitados();
    } else if (CodigoIgual(tag, "SERIE")) {
        if (!pEsProveedores) return;
        // The fields to return must be set before ConsultaSearch runs; the chosen row comes back
        // in ValorDevuelto and Valores.
        consulta.CampoDevuelto = QStringLiteral("NROCOMPROBANTEBANCARIO");
        consulta.CmpsDevueltos = vb::Collection::New();
        consulta.CmpsDevueltos->Add(vb::Variant(QStringLiteral("Banco")));
        consulta.CmpsDevueltos->Add(vb::Variant(QStringLiteral("ChPropio")));
        QString busqueda, condicion;
        consulta.ConsultaSearch(QString::fromLatin1(kCartera), consulta.CmpsDevueltos, QString(), busqueda, condicion,
                                QString(), false, QString());
        const QString numero = kTexto.TextoCampo(consulta.ValorDevuelto);
        // With nothing chosen, the line and the control stay as they were.
        if (numero.isEmpty()) return;
        // Item counts from 1, and Banco was the first column added above.
        const QString banco = consulta.Valores && consulta.Valores->Count() > 0
                                  ? kTexto.TextoCampo(consulta.Valores->Item(1))
                                  : QString();
        AgregaCheque(banco, numero);
        if (!numero.trimmed().isEmpty()) {
            control->SetText(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), C::Cpte));
            // The line is filled: the editor's text must not be written over its series.
            if (control == txtEdit2) txtEdit2->hide();
            // Down and then Insert are handed to the grid editor's key handler as if typed. When
            // the cheque was found, AgregaCheque has already added a row, so there is one below
            // the current line.
            int abajo = ui::vbKeyDown;
            txtEdit2_KeyDown(abajo, 0);
            int insertar = ui::vbKeyInsert;
            txtEdit2_KeyDown(insertar, 0);
        }
        return;
    } else if (CodigoIgual(tag, "V_TA_BANCOS")) {
        consulta.CampoDevuelto = QStringLiteral("IDBANCO");
        QString busqueda, condicion;
        consulta.ConsultaSearch(QStringLiteral("SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION"),
                                consulta.CmpsDevueltos, QString(), busqueda, condicion, QString(), false, QString());
        valor = kTexto.TextoCampo(consulta.ValorDevuelto).trimmed();
        control->SetText(valor);
    } else {
        QString tabla = tag, descripcion, codigo, adicional, condicion;
        bool mostrar = true;
        Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
        valor = codigo;
    }
    control->SetText(valor.trimmed());
    // The other boxes just receive the text. The grid editor is also shown, focused and sent an
    // Enter, so a value looked up takes the same path as one typed and confirmed.
    if (control == txtEdit2) {
        txtEdit2->show();
        txtEdit2->setFocus(Qt::OtherFocusReason);
        int enter = ui::vbKeyReturn;
        txtEdit2_KeyDown(enter, 0);
    }
}

// Fills the current line from the portfolio cheque with this bank and number. NroCheque is the
// full form, series, dash and number, as the view stores it. If no cheque matches, the grid is
// left alone and no message is shown. Both the F5 lookup and MP_COMPROBANTE come here.
void FrmMvVentasTotales::AgregaCheque(const QString& CodBanco, const QString& NroCheque) {
    ui::GridModel& g = *MSFlexGrid2;
    // The first dash separates the two parts: "A-123" gives series "A" and number "123", and
    // "A-12-3" gives "A" and "12-3".
    const qsizetype guion = NroCheque.indexOf(QLatin1Char('-'));
    // The bank code is brought to four characters for the search only; the cell receives it as it
    // was passed. The number is searched whole, dash included.
    QString sql = QStringLiteral("SELECT * FROM V_ChequesEnCartera WHERE IdBanco = ") +
                  ModGlobal::LiteralSQL(kTexto.Rellena(CodBanco, 4)) + QStringLiteral(" AND NroComprobanteBancario = ") +
                  ModGlobal::LiteralSQL(NroCheque.trimmed());
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        const int r = g.Row();
        const auto campo = [&rs](const char* c) { return kTexto.TextoCampo(rs.Fields(QString::fromLatin1(c)).Value); };
        g.SetTextMatrix(r, C::CodBco, CodBanco);
        // Without a dash there is no series: the whole number is the number.
        g.SetTextMatrix(r, C::Serie, guion < 0 ? QString() : NroCheque.left(guion));
        g.SetTextMatrix(r, C::Numero, guion < 0 ? NroCheque.trimmed() : NroCheque.mid(guion + 1));
        g.SetTextMatrix(r, C::Importe, campo("Importe"));
        g.SetTextMatrix(r, C::Vencimiento, campo("vencimiento"));
        g.SetTextMatrix(r, C::Clearing, campo("Clearing"));
        g.SetTextMatrix(r, C::Banco, ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_BANCOS"), CodBanco,
                                                                QStringLiteral("DESCRIPCION"), QStringLiteral("IDBANCO")));
        // The view gives the account's Codigo, but the Cpte cell holds the optional code, the one
        // the validator searches by, so it is translated here.
        g.SetTextMatrix(r, C::Cpte, ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), campo("Cuenta"),
                                                               QStringLiteral("CodigoOpcional"), QStringLiteral("Codigo")));
        g.SetTextMatrix(r, C::AuxCuentaOrigen, campo("CuentaOrigen"));
        // Added at the end, so r still points to the line just filled.
        g.SetRows(g.Rows() + 1);
        int otra = 0;
        // Comes after the filling because the key is read back from the line's cells. Here the new
        // line wins and the other one is emptied, whereas a BC account in MP_COMPROBANTE refuses
        // the new number instead.
        if (PagoCpteMPDuplicado(g.TextMatrix(r, C::Cpte).trimmed(), g.TextMatrix(r, C::CodBco).trimmed(),
                                g.TextMatrix(r, C::Serie).trimmed() + g.TextMatrix(r, C::Numero).trimmed(), otra)) {
            ui::MsgBox(QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(otra), ui::vbOKOnly);
            PagoCpteMPVaciaLinea(otra);
        }
    }
    // Reached whether or not a cheque was found.
    ModGlobal::gDB->CierraRecordset(rs);
}

// True as soon as one line has an account in Cpte; the amount is not looked at. Row 0 is skipped,
// so with accounts only from row 3 on the answer is true, and a grid with no rows after row 0
// gives false.
bool FrmMvVentasTotales::CargoMediosDePago() {
    const ui::GridModel& g = *MSFlexGrid2;
    bool hay = false;
    int r = 1;
    // The counter and the result live outside the trapped step, so they keep their values if it
    // fails. The error goes to TratamientoErrores, and if control comes back here the answer is
    // what had been found so far.
    vb::RunTrapped({[&] {
                       for (; r < g.Rows() && !hay; ++r)
                           if (!g.TextMatrix(r, C::Cpte).trimmed().isEmpty()) hay = true;
                   }},
                   [](const vb::VbError& e) {
                       return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("CargoMediosDePago"));
                   });
    return hay;
}
