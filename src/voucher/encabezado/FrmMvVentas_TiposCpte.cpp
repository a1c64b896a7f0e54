// The voucher-type list of the window: the entries for the work mode, the full list with the
// types configured in the database, the ticket and electronic entries, an entry's code, the
// base code of the chosen entry, choosing an entry in code or by the operator, its keys, the
// lookup of an entry by code and the station's default type.
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "common/UtilObjetos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QAction>

namespace {

// The type has letters configured in V_TA_CPTE.
bool Configurado(const QString& TC) {
    // A type whose LETRAS comes back blank counts as not configured, so its entry is left out of
    // the list even if the table has a row for it.
    return !ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), TC, QStringLiteral("LETRAS"),
                                       QStringLiteral("CODIGO"))
                .trimmed()
                .isEmpty();
}

using ModGlobal::Cfg;
using ModGlobal::CfgEsSI;
using voucher::EntradaTC;

// A step that fails is skipped without a message.
int Salta(const vb::VbError&, const vb::TrappedStep&) { return vb::TrapIgnore; }

}  // namespace

namespace voucher {

// The code travels inside the entry's text, and CodigoEntrada, ObtieneIndexTC and TituloVentanaTC
// all find it by taking the last four characters. It must therefore stay at the end, and the 30
// blanks fill the four places when the code is shorter.
QString EntradaTC(const QString& Descripcion, const QString& Codigo) {
    return Descripcion + QString(30, QLatin1Char(' ')) + Codigo;
}

// For the "Factura" entry the last four characters are two blanks and "FC", and the trim leaves
// "FC".
QString CodigoEntrada(const QString& Entrada) { return Entrada.right(4).trimmed(); }

// Works in two passes: every variant flag is cleared, then the one branch that matches the code
// sets its own. Without the clearing, a flag of the type chosen before would carry over to the new
// one. The electronic flags are process-wide, so other windows and functions see the result of the
// last call.
QString DecodificaTC(const QString& Entrada, CpteEnPantalla& cpte, ModoTrabajo& modo, bool ModificacionFacturas) {
    using ModFacturacionElectronica::gEsCreditoElectronico;
    using ModFacturacionElectronica::gEsElectronica;
    gEsCreditoElectronico = false;
    modo.mRemitoTR = false;
    gEsElectronica = false;
    cpte.mEsContadoNoFiscal = false;
    cpte.mEsFacturaContado = false;
    cpte.mEsFacturaYRemito = false;
    cpte.mEsFacturaAnticipo = false;
    cpte.mEsRemitoTransporte = false;
    const QString codigo = CodigoEntrada(Entrada);
    // Only the comparison is in capitals; codigo keeps the spelling of the entry for the codes no
    // branch knows.
    const QString c = codigo.toUpper();
    QString tipo = codigo;
    const auto es = [&](std::initializer_list<const char*> lista) {
        for (const char* x : lista)
            if (c == QLatin1String(x)) return true;
        return false;
    };
    if (es({"EFC", "ENC", "END", "EFCE", "ENCE", "ENDE"})) {
        // Drops the leading E and, in the four-letter codes, the trailing one: "EFC" gives "FC"
        // and "ENDE" gives "ND". The length alone tells the credit variant, since the codes of
        // this branch have three or four letters.
        tipo = c.mid(1, 2);
        gEsElectronica = true;
        gEsCreditoElectronico = c.size() == 4;
    } else if (es({"FC-C"})) {
        tipo = QStringLiteral("FC");
        cpte.mEsFacturaContado = true;
    } else if (es({"FC-R"})) {
        tipo = QStringLiteral("FC");
        cpte.mEsFacturaYRemito = true;
    } else if (es({"RM-F"})) {
        // The same flag as "FC-R" but on a delivery note as the base type; LlenaTiposCpte offers
        // one or the other according to gMaderera.
        tipo = QStringLiteral("RM");
        cpte.mEsFacturaYRemito = true;
    } else if (es({"FC-A"})) {
        tipo = QStringLiteral("FC");
        cpte.mEsFacturaAnticipo = true;
    } else if (es({"RM-C"})) {
        tipo = QStringLiteral("RM");
        cpte.mEsContadoNoFiscal = true;
    } else if (es({"RM-T"})) {
        tipo = QStringLiteral("RM");
        cpte.mEsRemitoTransporte = true;
    } else if (es({"RM-O"})) {
        tipo = QStringLiteral("RM");
        modo.mRemitoTR = true;
        // Not among the flags cleared above, so it stays set when another type is chosen
        // afterwards, while mRemitoTR goes back to false.
        modo.mSoloRemitos = true;
    } else if (es({"FP-C"})) {
        tipo = QStringLiteral("FP");
        cpte.mEsContadoNoFiscal = true;
    } else if (es({"FC", "NC", "NCFP", "ND", "RM", "FP", "NP", "TK", "TKFC", "PR", "REC"})) {
        tipo = c;
        // A ticket is treated as a cash invoice. The other codes of this branch leave the flag
        // false, as it was cleared.
        cpte.mEsFacturaContado = c == QLatin1String("TK");
    }
    // Comes after the branches so that it overrides them: under modification "EFC" still returns
    // "FC", but not as an electronic voucher.
    if (ModificacionFacturas) gEsElectronica = false;
    return tipo;
}

}  // namespace voucher

// Asks only whether VT_TA_CPTE has the code, whereas Configurado reads V_TA_CPTE and wants letters
// as well. A blank code is answered without a query.
bool FrmMvVentas::existeCpteTabla(const QString& TC) {
    if (TC.trimmed().isEmpty()) return false;
    return ModGlobal::gDB->ExisteEnTabla(QStringLiteral("VT_TA_CPTE"), TC, QStringLiteral("Codigo"), nullptr,
                                         ado::adBSTR, QString(), true);
}

// The work modes are tested in order and the first one set decides: it adds its entry and returns,
// so the full list is built only when no mode is on. The order of the entries matters as well,
// because ObtieneIndexTC takes the first match and falls back on position 0.
void FrmMvVentas::LlenaTiposCpte() {
    CmbTC->Clear();
    auto agrega = [this](const char* descripcion, const char* codigo) {
        CmbTC->AddItem(EntradaTC(QString::fromUtf8(descripcion), QLatin1String(codigo)));
    };
    if (mSoloRemitos) {
        if (CfgEsSI(QStringLiteral("UsaRemitoTransporte")))
            agrega("Remito Transporte", "RM-T");
        else
            agrega("Remito", "RM");
        return;
    }
    if (mSoloNotasPedido) {
        // In this mode the list stays empty when NP has no letters configured; the mode below adds
        // the entry without that check.
        if (Configurado(QStringLiteral("NP"))) agrega("Nota de Pedidos", "NP");
        return;
    }
    if (mSoloNotasPedidoCD) {
        agrega("Nota de Pedidos", "NP");
        return;
    }
    if (mRemitoTransferencia) {
        mSoloNotasPedidoCD = true;
        agrega("Remito", "RM");
        return;
    }
    if (mDebitosProveedores) {
        agrega("Debito al Proveedor", "ND");
        return;
    }

    // Looked up once because several entries below depend on each of the two types.
    const bool fc = existeCpteTabla(QStringLiteral("FC"));
    const bool rm = existeCpteTabla(QStringLiteral("RM"));
    const bool facturaYRemito = CfgEsSI(QStringLiteral("UsaFacturaYRemito"));
    const bool remitoTransporte = CfgEsSI(QStringLiteral("UsaRemitoTransporte"));
    if (fc) agrega("Factura", "FC");
    if (fc) agrega("Factura Contado", "FC-C");
    if (CfgEsSI(QStringLiteral("UsaFacturaProformaAnticipo")) && fc) agrega("Factura de Anticipo", "FC-A");
    // This line and the next exclude each other through gMaderera, so at most one "Factura y
    // Remito" is listed, based on RM or on FC.
    if (facturaYRemito && ModGlobal::gMaderera && rm) agrega("Factura y Remito", "RM-F");
    if (facturaYRemito && !ModGlobal::gMaderera && fc) agrega("Factura y Remito", "FC-R");
    if (existeCpteTabla(QStringLiteral("NC"))) agrega("Nota de Crédito", "NC");
    if (existeCpteTabla(QStringLiteral("ND"))) agrega("Nota de Débito", "ND");
    if (Configurado(QStringLiteral("REC"))) agrega("Recepción de Equipo", "REC");
    if (remitoTransporte && rm) agrega("Remito Transporte", "RM-T");
    if (!remitoTransporte && rm) agrega("Remito", "RM");
    if (CfgEsSI(QStringLiteral("UsaRemitoContado")) && rm) agrega("Remito Contado", "RM-C");
    if (rm) agrega("Remito p/Transporte", "RM-O");
    if (Configurado(QStringLiteral("NP"))) agrega("Nota de Pedidos", "NP");
    if (Configurado(QStringLiteral("PR"))) agrega("Presupuestos", "PR");
    // Remembers that the plain proforma was added, since the cash variant is offered only beside
    // it.
    bool proforma = false;
    if (ModGlobal::gUsaFacturaProforma && Configurado(QStringLiteral("FP"))) {
        agrega("Factura Proforma", "FP");
        proforma = true;
    }
    if (proforma && CfgEsSI(QStringLiteral("UsaFacturaProformaContado"))) agrega("Factura Proforma Contado", "FP-C");
    if (ModGlobal::gUsaFacturaProforma && Configurado(QStringLiteral("NCFP"))) agrega("Nota de Crédito Proforma", "NCFP");
    // Shares the code "FC" with the plain invoice, so the code cannot tell the two apart, only the
    // entry's text can. A lookup of "FC" by ObtieneIndexTC stops at "Factura", which was added
    // first.
    if (fc) agrega("Factura por Cuenta y Orden", "FC");

    // Further sales types of the database, after the built-in ones.
    static const QStringList propios = {"FC", "NC", "ND", "REC", "NCFP", "FP", "NP", "RM",
                                        "TKFC", "TK", "PR", "CBFP", "CB", "CBCT", "GF", "DBC"};
    QString sql = QStringLiteral("Select * from vt_ta_cpte where sistema = 'ventas' and (debehaber = 'D' or "
                                 "debehaber = 'H') order by descripcion");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    // If the query did not open, the list keeps the built-in entries added so far.
    if (rs.State() == ado::adStateClosed) return;
    const UtilTexto util;
    while (!rs.EOF_()) {
        const QString codigo = util.TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value).trimmed();
        // Skips the codes this window handles itself, whether or not they were added above. A type
        // left out for lack of configuration does not come back through this query, and TK and
        // TKFC are left to LlenaTiposCpteTicket.
        if (!util.EstaEnLista(codigo.toUpper(), propios)) {
            // Pads a short code to four characters so that the last four hold nothing but the
            // code: "AB" becomes "AB" and two blanks, read back as "AB". Taking left(4) first
            // keeps the number of blanks from going negative when the code is longer.
            QString relleno = codigo.left(4);
            relleno += QString(4 - relleno.size(), QLatin1Char(' '));
            CmbTC->AddItem(EntradaTC(util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed(),
                                     codigo.size() > 4 ? codigo : relleno));
        }
        rs.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

// Adds to the list without clearing it, so it belongs after LlenaTiposCpte, which does clear it. A
// second call on its own would repeat the entries.
void FrmMvVentas::LlenaTiposCpteTicket() {
    auto agrega = [this](const char* descripcion, const char* codigo) {
        CmbTC->AddItem(EntradaTC(QString::fromUtf8(descripcion), QLatin1String(codigo)));
    };
    if (!MismoTexto(ModGlobal::NombreEjecutable(), "V_MV_VENTAS") && mImpresoraFiscal && !mSoloRemitos &&
        !mDebitosProveedores && !mRemitoTransferencia && !mSoloNotasPedido) {
        if (Configurado(QStringLiteral("TK"))) agrega("Ticket", "TK");
        if (Configurado(QStringLiteral("TKFC"))) agrega("Ticket Factura", "TKFC");
    }
    const bool electronica = CfgEsSI(QStringLiteral("USAFCELECTRONICA"));
    if (electronica && !mSoloRemitos && !mSoloNotasPedido && !mDebitosProveedores && !mRemitoTransferencia &&
        !mSoloNotasPedidoCD) {
        agrega("E-Factura", "EFC");
        agrega("E-Nota de Débito", "END");
        agrega("E-Nota de Crédito", "ENC");
        // The credit entries need a point of sale of their own, the one SucursalEFC writes for
        // them, so they are offered only when it is configured.
        if (!ModGlobal::Cfg(QStringLiteral("PV_eFacturaCredito")).trimmed().isEmpty()) {
            agrega("E-Factura de Crédito Electronica MiPyMEs", "EFCE");
            agrega("E-Nota de Débito Electronica MiPyMEs", "ENDE");
            agrega("E-Nota de Crédito Electronica MiPyMEs", "ENCE");
        }
    } else if (electronica && mDebitosProveedores) {
        // The supplier-debit mode lists a debit note only, so of the electronic types it gets just
        // that one.
        agrega("E-Nota de Débito", "END");
    }
}

// More than a reading of the list: each call decodes the chosen entry again, resets the variant
// and electronic flags and clears esElectronica, which SucursalEFC sets. Code that needs
// gEsElectronica for the current entry must call this first, as PuntoVentaElectronicoReservado
// does.
QString FrmMvVentas::FNTC() {
    mCmnCptes->esElectronica = false;
    const QString tipo = voucher::DecodificaTC(CmbTC->Text(), *this, *this, mModificacionFacturas);
    // The non-fiscal cash types, "RM-C" and "FP-C", get point of sale 9999 on every call,
    // replacing whatever the box holds.
    if (mEsContadoNoFiscal)
        if (ui::TextBox* suc = Campo(QStringLiteral("SUCURSAL"))) suc->SetText(QStringLiteral("9999"));
    return tipo;
}

void FrmMvVentas::SeleccionaTC(int index) {
    const bool cambia = CmbTC->ListIndex() != index;
    CmbTC->SetListIndex(index, false);
    // The handler is run from here, and only on a real change; choosing the entry already chosen
    // does nothing.
    if (cambia) CmbTC_Click();
}

QString voucher::TituloVentanaTC(const QString& Entrada, bool ModificacionFacturas) {
    // The entry without its code: an entry shorter than the code raises error 5.
    const QString descripcion = vb::UCase(vb::Trim(vb::Left(Entrada, vb::Len(Entrada) - 4)));
    // The "Factura" entry has 39 characters (7, 30 blanks and 2); the first 35 are kept and
    // trimmed, which gives "FACTURA" after the fixed text.
    return (ModificacionFacturas ? QStringLiteral("MODIFICACION de Comprobantes")
                                 : QStringLiteral("Carga de Comprobantes")) +
           QString(25, QLatin1Char(' ')) + descripcion;
}

void FrmMvVentas::ToggleDesdeIni(QAction* Boton, const QString& Seccion, const QString& Clave) {
    // The entry's numeric value as a whole number; a missing entry reads 0.
    const double numero = vb::Round(vb::Val(UtilIni().Lee(QStringLiteral("ZM000pr.INI"), Seccion, Clave)));
    // Any other number leaves the button as it was; a missing entry, read as 0, unchecks it. The
    // label is refreshed in either case.
    if (numero == 0 || numero == 1) Boton->setChecked(numero == 1);
    RotulaToggle(Boton);
}

void FrmMvVentas::CmbTC_Click() {
    using ModGlobal::gPcUsuario;
    // Each step is trapped separately, so an error in one does not keep the later ones from
    // running. The check of the reserved point of sale comes last because it may go back to
    // another entry, which runs this whole handler again.
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Consulta"), [this] { UtilVq1->SetConsultaHabilitada(false); }},
        {QStringLiteral("SucursalEFC"),
         [this] {
             if (ModFacturacionElectronica::gEsElectronica) SucursalEFC();
         }},
        {QStringLiteral("DetalleAplicacion"), [this] { DetalleAplicacion(); }},
        {QStringLiteral("Impresion"),
         [this] { ToggleDesdeIni(BotonesImp[0], gPcUsuario + QStringLiteral("ImpresionVentas"), FNTC()); }},
        {QStringLiteral("Mensaje"),
         [this] { ToggleDesdeIni(BotonesImp[4], gPcUsuario + QStringLiteral("MensajeVentas"), FNTC()); }},
        {QStringLiteral("Titulo"), [this] { setWindowTitle(voucher::TituloVentanaTC(CmbTC->Text(), false)); }},
        {QStringLiteral("TituloModificacion"),
         [this] {
             if (mModificacionFacturas) setWindowTitle(voucher::TituloVentanaTC(CmbTC->Text(), true));
         }},
        {QStringLiteral("DetalleOn"),
         [this] {
             mLineasAnteriores = 0;
             DetalleOn(false);
         }},
        {QStringLiteral("RecomendadoPor"),
         [this] {
             if (FNTC() == QLatin1String("NP") &&
                 ModGlobal::EsSI(Cfg(QStringLiteral("valida_recomendadopor_NP")).trimmed()))
                 lblTituloRecomendadoPor->SetCaption(QStringLiteral("Recomendado Por"));
         }},
        // A type whose booklet numbers at a point of sale kept for electronic vouchers could never
        // be saved: it is refused now, before the voucher is typed, and the type before it stays.
        {QStringLiteral("PuntoVentaReservado"),
         [this] {
             const QString reservado = PuntoVentaElectronicoReservado();
             if (reservado.isEmpty()) {
                 // The last accepted entry, kept as the place to return to when a later choice is
                 // refused.
                 mIndiceTCValido = CmbTC->ListIndex();
                 return;
             }
             ui::MsgBox(QStringLiteral("El punto de venta ") + reservado +
                            QStringLiteral(" esta configurado para comprobantes Electronicos, cambie el comprobante o "
                                           "punto de veta"),
                        ui::vbCritical, QStringLiteral("Aviso al Operador!!!"));
             // The range test covers a list that has been refilled with fewer entries. The test
             // for a different index ends the recursion: if the entry returned to is refused as
             // well, it is already the chosen one and no further change is made.
             if (mIndiceTCValido >= 0 && mIndiceTCValido < CmbTC->ListCount() && mIndiceTCValido != CmbTC->ListIndex())
                 SeleccionaTC(mIndiceTCValido);
         }},
    };
    vb::RunTrapped(pasos, nullptr, Salta);
}

void FrmMvVentas::CmbTC_KeyDown(int& KeyCode, int /*Shift*/) {
    if (UtilControles::EsTeclaAceptar(KeyCode)) {
        // The header is laid out for the type before the focus moves on, so the box reached (the
        // customer, which the layout may fill with the final consumer) opens with what it holds
        // selected and the first key typed replaces it.
        DetalleAplicacion();
        UtilControles::SiguienteCampo(KeyCode, CmbTC);
        return;
    }
    // Arrow keys pass unchanged, Delete and Backspace act as the left arrow, and any other key is
    // cancelled, so typing cannot alter the entry's text.
    switch (KeyCode) {
    case ui::vbKeyLeft:
    case ui::vbKeyUp:
    case ui::vbKeyRight:
    case ui::vbKeyDown:
        break;
    case ui::vbKeyDelete:
    case ui::vbKeyBack:
        KeyCode = ui::vbKeyLeft;
        break;
    default:
        KeyCode = 0;
    }
    DetalleAplicacion();
}

void FrmMvVentas::CmbTC_KeyPress(int& KeyAscii) {
    // CmbTC_KeyDown has already turned Backspace into an arrow; its character is dropped here so
    // that it has no second effect.
    if (KeyAscii == ui::vbKeyBack) KeyAscii = 0;
}

// Compares the whole trimmed code without regard to case: "eFC" finds "EFC", but "FC" does not
// match "FC-C". An unknown code gives 0, the same answer as a match on the first entry, so the
// caller cannot tell them apart.
int FrmMvVentas::ObtieneIndexTC(const QString& TcDefault) {
    for (int i = 0; i < CmbTC->ListCount(); ++i)
        if (vb::UCase(vb::Right(CmbTC->List(i), 4)).trimmed().compare(TcDefault.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// The station's own setting comes first, then the electronic invoice if the company uses it, else
// the first entry. If reading the station fails, codigo is still empty and the next step supplies
// the default.
void FrmMvVentas::BuscaCpteDefault() {
    QString codigo;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Estacion"),
         [&] { codigo = Cfg(voucher::ClaveCpteEstacion(UtilSistema().NombreEquipo())).trimmed(); }},
        {QStringLiteral("Electronica"),
         [&] {
             if (codigo.isEmpty() && CfgEsSI(QStringLiteral("USAFCELECTRONICA"))) codigo = QStringLiteral("eFC");
         }},
        {QStringLiteral("Selecciona"), [&] { SeleccionaTC(ObtieneIndexTC(codigo)); }},
    };
    vb::RunTrapped(pasos, nullptr, Salta);
}
