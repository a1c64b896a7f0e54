// What follows an accepted customer account or price list: the applied voucher dropped on a
// change of customer, the lines priced again (the previous customer back when the operator
// refuses), the alternative fiscal address of an order, the header defaults, the classification
// colour; and the applied-voucher boxes emptied, the fiscal printer's date put in the header.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "voucher/ServiciosVentana.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// Applies to the header and the article lines what follows from a new customer or price list.
// CampoValida5 empties the applied-voucher boxes and hands over to ValidoSiRecalculaArticulos,
// which reports a refusal only through mCampoConError; CampoValida5 turns that flag into its false
// return and message. The header boxes are read with TextoEncabezado and written with PonCampo,
// and the lines are those of MSFlexGrid2. The address, default, colour and fiscal date methods do
// not call one another.
QString TextoCampoCliente(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

// Street, number and town of an address, each trimmed.
QString Domicilio(ado::Recordset& rs, const char* calle, const char* numero, const char* localidad) {
    // "Mitre", "120" and "Rosario" give "Mitre 120 - Rosario"; an empty part keeps its separators,
    // so without a number two spaces stand before the dash.
    return TextoCampoCliente(rs, calle).trimmed() + QStringLiteral(" ") + TextoCampoCliente(rs, numero).trimmed() + QStringLiteral(" - ") +
           TextoCampoCliente(rs, localidad).trimmed();
}

// A data field without a box in the window is skipped silently, so callers need no check of their
// own. The text parameter hides the function of the same name inside this body.
void PonCampo(FrmMvVentas& w, const char* DataField, const QString& TextoCampoCliente) {
    if (ui::TextBox* caja = w.Campo(QLatin1String(DataField))) caja->SetText(TextoCampoCliente);
}

}  // namespace

// Returns true when the change may stand. AP_SucNroLetra is emptied only on a real change of
// customer, and Mensaje is written only on a refusal.
bool FrmMvVentas::CampoValida5(const QString& ClienteAnt, QString& AP_SucNroLetra, QString& Mensaje) {
    // An empty previous customer is a first entry, and "c1" against "C1" is the same account: both
    // leave the applied voucher and the prices alone.
    if (ClienteAnt.trimmed().isEmpty() ||
        ClienteAnt.compare(TextoEncabezado(QStringLiteral("CUENTA")).trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    // The boxes, the caller's joined key and the type in lblTC describe one applied voucher, so
    // they are emptied together; EsEgresoStock, for one, reads both the boxes and the caption.
    BlanqueaAP();
    AP_SucNroLetra.clear();
    lblTC->SetCaption(QString());
    ValidoSiRecalculaArticulos(false);
    // The call above returns nothing, so this flag is its only answer. It is not cleared here: it
    // must be clear on entry, or an old error reads as a refusal.
    if (!mCampoConError) return true;
    Mensaje = QStringLiteral("No puede cambiar el codigo de cliente, intentelo nuevamente");
    return false;
}

// For a list, one question decides. For a customer, the lines are repriced only if the VAT
// condition differs from the previous customer's, some line is exempt by law and the operator
// agrees; each early return leaves the lines as they are.
void FrmMvVentas::ValidoSiRecalculaArticulos(bool EsLista) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    std::vector<int> filas;
    for (int fila = 1; fila < g.Rows(); ++fila)
        if (!g.TextMatrix(fila, A::IdArticulo).trimmed().isEmpty()) filas.push_back(fila);
    // The whole-voucher check must not ask the operator to reprice, and without articles there is
    // nothing to reprice.
    if (filas.empty() || mRevalidando) return;

    QString procedencia;
    if (EsLista) {
        if (ui::MsgBox(QStringLiteral("Desea que el sistema recalcule los precios en base a la lista seleccionada?"),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Atencion!")) != ui::vbYes)
            return;
    } else {
        // The lookup gets a copy, so mCuentaAnterior stays intact for the restore further down.
        QString anterior = mCuentaAnterior;
        int32_t sucursal = static_cast<int32_t>(vb::Val(TextoEncabezado(QStringLiteral("SucursalCuenta"))));
        ado::RecordsetPtr rs;
        if (!ModGlobal::BuscaCuentaSuc(mVistaCuentas, anterior, rs, true, sucursal)) return;
        if (TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed() == TextoCampoCliente(*rs, "Iva").trimmed()) return;
        bool porLey = false;
        // One exempt article is enough, so the search stops at the first.
        for (int fila : filas) {
            QString sql = QStringLiteral("SELECT procedencia FROM v_ma_articulos WHERE idarticulo = ") +
                          ModGlobal::LiteralSQL(util.Rellena(g.TextMatrix(fila, A::IdArticulo).trimmed(), 25)) +
                          QStringLiteral(" AND procedencia = 'EXENTO LEY'");
            ado::Recordset art;
            ModGlobal::gDB->AbrirRecordset(sql, art);
            if (art.State() == ado::adStateOpen && !art.EOF_()) {
                procedencia = TextoCampoCliente(art, "procedencia");
                porLey = true;
                break;
            }
        }
        if (!porLey) return;
        if (ui::MsgBox(QStringLiteral("Al cambiar el codigo de cuenta, el sistema revisará y ajustara los precios con la "
                                      "condicion del cliente\r\nSi elige no, se restaura el cliente anterior"),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Atencion!")) != ui::vbYes) {
            // On No the account code goes back first, then its row is read again with branch 0 to
            // refill the customer's other data; if the row is not found, only the code is
            // restored.
            PonCampo(*this, "CUENTA", mCuentaAnterior);
            QString codigo = mCuentaAnterior;
            int32_t principal = 0;
            ado::RecordsetPtr previo;
            if (ModGlobal::BuscaCuentaSuc(mVistaCuentas, codigo, previo, true, principal)) AsignaDatosclienteTXT(*previo);
            // Makes CampoValida5 return false with its message.
            mCampoConError = true;
            return;
        }
        // Each line's code validated again, in a call of its own; the box's Tag stays this call's.
        const QString tag = mTag;
        for (int fila : filas) {
            // The row must be current before the validation: ValidaFamilia, for example, works on
            // g.Row(), and ExentoPorLey is given it below. CampoValida takes a box, not a cell, so
            // the code is loaded into txtEdit2 as if typed there.
            g.SetRow(fila);
            mCmnCptes->TextPropiedades(*txtEdit2, A::IdArticulo);
            txtEdit2->SetText(g.TextMatrix(fila, A::IdArticulo).trimmed());
            CampoValida(txtEdit2);
            ExentoPorLey(g.Row(), procedencia, TextoEncabezado(QStringLiteral("CondicionIva")));
        }
        mTag = tag;
    }
    // Both paths end here, with the class and list now on the header. An empty class box reads as
    // 0, the class that PriceClassRule captions "Costo".
    int32_t clase = ClasePrecioEntera(vb::Val(TextoEncabezado(QStringLiteral("ClasePR"))));
    TotalizarDetalleArticulos(true, clase, TextoEncabezado(QStringLiteral("idlista")));
}

// Leaves the header untouched unless the row has the alternative columns, the voucher is an NP,
// the alternative street is filled and the operator answers Yes.
void FrmMvVentas::UsarDomicilioFiscal(ado::Recordset& LRCSTEMP) {
    // A branch's row has no fiscal address.
    if (!LRCSTEMP.HasField(QStringLiteral("Calle_FIs"))) return;
    if (FNTC().trimmed().compare(QLatin1String("NP"), Qt::CaseInsensitive) != 0) return;
    const QString calle = TextoCampoCliente(LRCSTEMP, "Calle_FIs").trimmed();
    if (calle.isEmpty()) return;
    const QString pregunta =
        QStringLiteral("El cliente seleccionado tiene informado más de un domicilio.\r\n- Original: ") +
        Domicilio(LRCSTEMP, "Calle", "Numero", "Localidad") + QStringLiteral("\r\n- Alternativo: ") +
        Domicilio(LRCSTEMP, "Calle_FIs", "Numero_FIS", "localidad_fis") +
        QStringLiteral("\r\nPresione SI para usar el domicilio alternativo, o NO para usar el original.");
    if (ui::MsgBox(pregunta, ui::vbInformation | ui::vbYesNo, QStringLiteral("Aviso")) != ui::vbYes) return;
    PonCampo(*this, "DOMICILIO", calle);
    PonCampo(*this, "CODIGOPOSTAL", TextoCampoCliente(LRCSTEMP, "cpostal_fis").trimmed());
    PonCampo(*this, "LOCALIDAD", TextoCampoCliente(LRCSTEMP, "localidad_fis").trimmed());
    PonCampo(*this, "IDPROVINCIA", TextoCampoCliente(LRCSTEMP, "provincia_fis").trimmed());
    PonCampo(*this, "TELEFONO", TextoCampoCliente(LRCSTEMP, "telefono_fis").trimmed());
}

// Class and sale condition are filled only when empty, so a value already there wins; the deposit
// of a supplier account is replaced even when it has one.
void FrmMvVentas::OtrosDatos() {
    if (TextoEncabezado(QStringLiteral("ClasePr")).trimmed().isEmpty())
        PonCampo(*this, "ClasePr", ModGlobal::Cfg(QStringLiteral("ClaseDePrecioDefault")).trimmed());
    if (TextoEncabezado(QStringLiteral("IDCOND_CPRA_VTA")).trimmed().isEmpty())
        PonCampo(*this, "IDCOND_CPRA_VTA", ModGlobal::Cfg(QStringLiteral("CondicionVentaDefault")).trimmed());
    if (mCuentaEsProveedor) {
        QString motivo;
        bool bloquea = false;
        PonCampo(*this, "IdDeposito", ModGlobal::ObtieneDepositoDefault(ModGlobal::gUsuarioLogeado, false, motivo, bloquea).trimmed());
    }
}

// Color works both ways: the value passed in stays when painting is switched off or no
// classification is found, and the colour used comes back in it.
void FrmMvVentas::Clasifica(const QString& Cuenta, QString& Color) {
    if (Cuenta.trimmed().isEmpty()) return;
    if (ModGlobal::Cfg(QStringLiteral("PintaPorClasificacion")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) ==
        0) {
        const QString clasificacion = ModGlobal::gDB->DatosTabla(QStringLiteral("ma_cuentasadic"), Cuenta,
                                                                 QStringLiteral("clasificacion"), QStringLiteral("codigo"));
        ado::Recordset rs;
        if (!clasificacion.trimmed().isEmpty() &&
            ModGlobal::gDB->ExisteEnTabla(QStringLiteral("ta_clasificaciones"), QString(), QStringLiteral("codigo"), &rs,
                                          ado::adBSTR,
                                          QStringLiteral("codigo = ") +
                                              ModGlobal::LiteralSQL(UtilTexto().Rellena(clasificacion.trimmed(), 4))))
            Color = TextoCampoCliente(rs, "Color");
    }
    // Also catches a classification whose own colour is blank.
    if (Color.trimmed().isEmpty()) Color = QStringLiteral("&H8000000F");
    // Read as the language reads a number ("&H" hexadecimal included), kept as 32 bits.
    const auto bits = static_cast<uint32_t>(static_cast<int64_t>(vb::Val(Color.trimmed())));
    // Passing through 64 bits lets a negative colour wrap instead of overflowing: -2147483633 and
    // 2147483663 give the same 32 bits, &H8000000F.
    LblClasificacion->SetBackColor(static_cast<long>(bits));
}

// Leaves lblTC alone; a caller dropping the applied voucher clears that caption itself, as
// CampoValida5 does.
void FrmMvVentas::BlanqueaAP() {
    for (const char* campo : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) PonCampo(*this, campo, QString());
}

void FrmMvVentas::PoneFechaFiscal() {
    ui::TextBox* fecha = Campo(QStringLiteral("FECHA"));
    if (!fecha) return;
    const QString f = Servicios().FechaFiscal();
    fecha->SetText(f);
    // The text is cut as year, month and day in pairs and turned round: "240315" becomes
    // "15/03/24".
    fecha->SetText(f.mid(4, 2) + QStringLiteral("/") + f.mid(2, 2) + QStringLiteral("/") + f.mid(0, 2));
    // The date is the printer's, so the operator can no longer type over it.
    fecha->SetEnabled(false);
}
