// Header fields of the voucher window: an account's master data copied into the header, a box
// entered (highlight, box in use, lookup switch, help line), the descriptions beside the coded
// boxes, and the small questions the validator and the save ask (route of the applied delivery
// note, electronic record of a voucher, a customer's advance invoices).
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_Consulta.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QFrame>

namespace {

// Fills and explains the header boxes, which are found by their DataField rather than by position.
// A box's Tag names the table its code is looked up in: TxtFields_GotFocus uses it to switch the
// lookup on, and VerRelacion uses it to fetch the description for the label with the same
// DataField. Entering a box records it in mCampoActual and, when help is on, leads through
// MuestraAyuda to TextoAyuda. A code without a description raises mCampoConError. The remaining
// methods answer questions with a query of their own, keyed by header text or by arguments.
struct Ayuda {
    const char* campo;
    const char* texto;
};
// The texts hold accented letters and are decoded with fromUtf8, so this source has to stay in
// UTF-8. A field without a row gets the general text from TextoAyuda.
const Ayuda kAyudas[] = {
    {"Cuenta", "Ingrese el codigo de cuenta o el CUIT.\r\nPresione F5 para consultar."},
    {"Nombre", "Ingrese la Razon Social del cliente"},
    {"Domicilio", "Ingrese el Domicilio del cliente"},
    {"CODIGOPOSTAL", "Ingrese el Codigo Postal del cliente"},
    {"Localidad", "Ingrese la Localidad del cliente"},
    {"Telefono", "Ingrese el Telefono del cliente"},
    {"CONDICIONIVA", "Ingrese la Condición de IVA del cliente"},
    {"DOCUMENTONUMERO", "Ingrese el Número de Documento del cliente"},
    {"SucursalCuenta", "Ingrese la Sucursal del Cliente"},
    {"CLASEPR", "Ingrese la Clase de Precios utilizada por este cliente"},
    {"Fecha", "Ingrese la Fecha del Comprobante"},
    {"IDCOND_CPRA_VTA", "Ingrese la Condición de Venta"},
    {"IdMotivoVta", "Ingrese el Motivo de Venta"},
    {"IDLISTA", "En caso de utilizarse, ingrese la Lista de Precios. Esta recalculara los precios de los articulos "
                "ingresados."},
    {"IdVendedor", "Ingrese el Vendedor"},
    {"CodigoImputacion", "Ingrese la Cuenta de Imputación"},
};

}  // namespace

namespace voucher {

// The first matching row wins. A field with no row gets its own name in the text, so LETRA gives
// "Ingrese aquí LETRA".
QString TextoAyuda(const QString& DataField) {
    for (const Ayuda& a : kAyudas)
        if (CodigoIgual(DataField, a.campo)) return QString::fromUtf8(a.texto);
    return QStringLiteral("Ingrese aquí ") + DataField;
}

}  // namespace voucher

// RsCuenta must stand on the account's row. The CUENTA and SUCURSAL boxes must be filled
// beforehand, because the lookups in MA_CUENTASADIC and the choice of the RETIBR code read them
// from the header.
void FrmMvVentas::AsignaDatosclienteTXT(ado::Recordset& RsCuenta) {
    const UtilTexto util;
    const auto col = [&](const char* nombre) { return util.TextoCampo(RsCuenta.Fields(QLatin1String(nombre)).Value); };
    // A field with no box in the window is skipped.
    const auto pon = [&](const char* campo, const QString& valor) {
        if (ui::TextBox* caja = Campo(QLatin1String(campo))) caja->SetText(valor);
    };
    pon("Nombre", col("razon_social").trimmed());
    // Street and number each trimmed, each followed by one blank.
    pon("DOMICILIO", col("Calle").trimmed() + QLatin1Char(' ') + col("Numero").trimmed() + QLatin1Char(' '));
    pon("LOCALIDAD", col("Localidad").trimmed());
    pon("CODIGOPOSTAL", col("CPostal").trimmed());
    pon("IDPROVINCIA", col("provincia").trimmed());
    pon("TELEFONO", col("Telefono").trimmed());
    pon("DOCUMENTOTIPO", col("documento_tipo").trimmed());
    pon("DOCUMENTONUMERO", col("numero_documento").trimmed());
    pon("CONDICIONIVA", col("Iva").trimmed());
    // Both kinds of account share the IdMotivoVta box, but a supplier's value comes from
    // IdMotivoCpra. The price list is taken from the row only in this branch; otherwise IDLISTA
    // keeps what it had.
    if (mCuentaEsProveedor || mDevolucionProveedores) {
        pon("IdMotivoVta", col("IdMotivoCpra").trimmed());
        pon("IDLISTA", col("IdLista").trimmed());
    } else {
        pon("IdMotivoVta", col("IdMotivoVta").trimmed());
    }
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString cuenta = TextoEncabezado(QStringLiteral("CUENTA"));
    // This value comes from MA_CUENTASADIC by account code, not from the account's row.
    pon("CodigoImputacion", db.DatosTabla(QStringLiteral("MA_CUENTASADIC"), cuenta, QStringLiteral("CODIGOIMPUTACION"),
                                          QStringLiteral("Codigo"), ado::adBSTR, QString(), true, false));
    pon("CLASEPR", col("Clase").trimmed());
    pon("IDCOND_CPRA_VTA", col("IDCOND_CPRA_VTA").trimmed());
    // An observation marked with "*" goes to the voucher; an unmarked one leaves it as it is.
    const QString observacion = col("Observaciones").trimmed();
    // Three cases: an empty observation clears CONCEPTO, "*Entregar lunes" puts "Entregar lunes"
    // there, and "Entregar lunes" without the mark leaves the box untouched.
    if (observacion.isEmpty())
        pon("CONCEPTO", QString());
    else if (observacion.startsWith(QLatin1Char('*')))
        pon("CONCEPTO", observacion.mid(1));
    // Both numbers are brought to four digits before they are compared, so a setting of "3"
    // matches a branch of "0003".
    const QString rentas = vb::Format(vb::Variant(ModGlobal::Cfg(QStringLiteral("PuntoVentaRentas")).trimmed()),
                                      QStringLiteral("0000"));
    const QString sucursal = vb::Format(vb::Variant(TextoEncabezado(QStringLiteral("SUCURSAL")).trimmed()),
                                        QStringLiteral("0000"));
    // When the voucher's branch is the configured one, the code comes from
    // RETIBR_IdRetencionOnLine in MA_CUENTASADIC; otherwise it comes from the account's row.
    if (rentas.compare(sucursal, Qt::CaseInsensitive) == 0)
        pon("RETIBR_IdRetencion",
            db.DatosTabla(QStringLiteral("MA_CUENTASADIC"), cuenta, QStringLiteral("RETIBR_IdRetencionOnLine"),
                          QStringLiteral("Codigo"), ado::adBSTR, QString(), true, false)
                .trimmed());
    else
        pon("RETIBR_IdRetencion", col("RETIBR_IdRetencion").trimmed());
    pon("RETIVA_IdRetencion", col("RETIVA_IdRetencion").trimmed());
    mZonaCliente = vb::Variant(col("Zona"));
    const double moneda = vb::Val(col("Moneda").trimmed());
    // Currency numbers start at 1 and list positions at 0, so 3 selects position 2 if the list has
    // at least three entries. An empty value, 0 or 1 leaves the current selection, as does a
    // number beyond the list.
    if (moneda > 1 && static_cast<int>(moneda) - 1 < CmbMoneda->count()) {
        CmbMoneda->SetListIndex(static_cast<int>(moneda) - 1, false);
        // Called after the selection changes, so that it works with the new currency.
        CargaMonedaCotizacion();
    }
    const vb::Variant clasificacion = RsCuenta.Fields(QStringLiteral("Clasificacion")).Value;
    MensajeMedio(QStringLiteral(" Clasificacion ") + (vb::IsNull(clasificacion) ? QString() : util.TextoCampo(clasificacion)));
}

// Index is the box's position in TxtFields; at() throws if it is out of range.
void FrmMvVentas::TxtFields_GotFocus(int Index) {
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    caja->SetCausesValidation(true);
    // A box without a Tag has no table to look in, so the lookup is switched off for it.
    UtilVq1->SetConsultaHabilitada(!caja->Tag().trimmed().isEmpty());
    PctBLKG->hide();
    mCampoActual = caja;
    caja->SetBackColor(ModGlobal::gColorFondo);
    caja->SetForeColor(ModGlobal::gColorLetra);
    caja->SetSelStart(0);
    // Selects the text from its start, leaving out trailing blanks, so that typing replaces it.
    caja->SetSelLength(static_cast<int>(caja->Text().trimmed().size()));
    if (mMostrarAyuda) MuestraAyuda(Index);
}

void FrmMvVentas::MuestraAyuda(int Index) {
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    const QString campo = caja->DataField().trimmed();
    LblHelp->SetCaption(voucher::TextoAyuda(campo));
    if (QWidget* padre = PicHelp->parentWidget()) {
        // Takes the box's lower left corner in the coordinates of the help panel's parent, since
        // the two may sit in different containers. That parent must be an ancestor of the box for
        // mapTo to work.
        const QPoint esquina = caja->mapTo(padre, QPoint(0, caja->height()));
        // The offset is in twips, 1440 to the inch: 720 moves the panel half an inch to the right.
        PicHelp->move(esquina.x() + ui::TwipsToPixelsX(720, caja), esquina.y() + ui::TwipsToPixelsY(10, caja));
    }
    // For these fields the caption is still set but the panel stays hidden.
    const bool oculta = CodigoIgual(campo, "ADICIONALDMD") || CodigoIgual(campo, "IDDEPOSITO") || CodigoIgual(campo, "Devoluciones") ||
                        CodigoIgual(campo, "PorcRecargo") || CodigoIgual(campo, "Concepto");
    PicHelp->setVisible(!oculta);
    if (!oculta) PicHelp->raise();
}

// Pairs each label with the boxes of the same DataField. The box gives the code and, in its Tag,
// the table; the label's Tag gives the column that holds the description.
void FrmMvVentas::VerRelacion() {
    DB_Dll& db = ModGlobal::gDB.Get();
    try {
        for (ui::Label* etiqueta : lblDesc) {
            for (ui::TextBox* caja : TxtFields) {
                const QString campo = caja->DataField().trimmed();
                const QString tag = caja->Tag().trimmed();
                // A Tag of FECHA is not a table to look a code up in, so such a box is passed
                // over.
                if (campo.isEmpty() || tag.isEmpty() || CodigoIgual(tag, "FECHA")) continue;
                if (campo.compare(etiqueta->DataField().trimmed(), Qt::CaseInsensitive) != 0) continue;
                const QString codigo = caja->Text().trimmed();
                if (codigo.isEmpty()) {
                    etiqueta->SetCaption(QStringLiteral("..."));
                    continue;
                }
                QString tabla = tag;
                // The key column usually has the name of the field itself; these two tables are
                // keyed by CODIGO instead.
                QString clave = (CodigoIgual(campo, "idprovincia") || CodigoIgual(campo, "Condicioniva")) ? QStringLiteral("CODIGO") : campo;
                QString condicion;
                // The list code is looked up only among lists of the current type, so the same
                // code under another type counts as missing.
                if (CodigoIgual(campo, "IDLISTA")) condicion = QStringLiteral("TipoLista = ") + ModGlobal::LiteralSQL(mTipoLista);
                // For a supplier the same box holds a purchase reason, so both table and key are
                // replaced.
                if (CodigoIgual(campo, "IdMotivoVta") && mCuentaEsProveedor) {
                    tabla = QStringLiteral("V_TA_MotivoCpra");
                    clave = QStringLiteral("IdMotivoCpra");
                }
                const QString descripcion = db.DatosTabla(tabla, codigo, etiqueta->Tag().trimmed(), clave, ado::adBSTR,
                                                          condicion, true, false);
                etiqueta->SetCaption(vb::StrConv(descripcion, vb::vbProperCase));
                // An empty description is taken as a missing code. The loop goes on afterwards, so
                // several wrong codes give several messages.
                if (descripcion.isEmpty()) {
                    mCampoConError = true;
                    ui::Op().MsgBox(QStringLiteral("Codigo Inexistente, Tabla ") + tag, ui::vbInformation,
                                    QStringLiteral("Aviso al operador..."));
                    // The box of the missing code, ready to be typed again.
                    caja->SetSelStart(0);
                    caja->SetSelLength(static_cast<int>(caja->Text().size()));
                }
            }
        }
        const QString fecha = TextoEncabezado(QStringLiteral("FECHA")).trimmed();
        // Only a PR with a valid date gets an expiry here: with a validity of 15 days, the 10th of
        // March gives the 25th.
        if (CodigoIgual(FNTC(), "PR") && !fecha.isEmpty() && vb::IsDate(vb::Variant(fecha))) {
            const QDateTime vence = vb::DateAdd(QStringLiteral("d"), mVigenciaPresupuestos, vb::CDate(vb::Variant(fecha)));
            lblDescVencimiento->SetCaption(vence.toString(vb::Regional().ShortDate));
        }
    } catch (const vb::VbError&) {
        // The labels handled so far stay; the rest keep what they showed.
    }
}

// True when the applied RM is found and its IdReparto is -1 or -2; an RM that is not found gives
// false.
bool FrmMvVentas::RepartoPorRemito() {
    const QString clave = TextoEncabezado(QStringLiteral("AP_SUCURSAL")) + TextoEncabezado(QStringLiteral("AP_NUMERO")) +
                          TextoEncabezado(QStringLiteral("AP_LETRA"));
    ado::Recordset rs;
    bool resultado = false;
    if (ast::ExisteComprobante(QStringLiteral("RM"), clave, &rs)) {
        const QString reparto = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("IdReparto")).Value).trimmed();
        resultado = reparto == QLatin1String("-1") || reparto == QLatin1String("-2");
    }
    // The recordset may never have been opened, so it is closed only if its state says it is open.
    if (rs.State() != 0) rs.Close();
    return resultado;
}

// Any row for the type and key is enough; the contents of the row are not looked at.
bool FrmMvVentas::FEExisteCpte(const QString& TC, const QString& SucNroLetra) {
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE_ELECTRONICOS WHERE tc = ") + ModGlobal::LiteralSQL(TC) +
                  QStringLiteral(" AND idcomprobante = ") + ModGlobal::LiteralSQL(SucNroLetra);
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const bool existe = !rs.EOF_();
    rs.Close();
    return existe;
}

void FrmMvVentas::ConsultaFCAnticipos(QString& Cuenta) {
    // An advance invoice is not itself offered other advances to apply.
    if (!CodigoIgual(FNTC(), "FC") || mEsFacturaAnticipo) return;
    // ISNULL makes a voucher with no annulled mark count as valid; a plain comparison with NULL
    // would leave it out.
    QString sql = QStringLiteral("SELECT COUNT(*) AS Cantidad FROM V_MV_Cpte WHERE Anticipo = 1 AND Cuenta = ") +
                  ModGlobal::LiteralSQL(Cuenta) + QStringLiteral(" AND ISNULL(anulada, 0) <> 1");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const double cantidad = rs.EOF_() ? 0 : vb::Val(UtilTexto().TextoCampo(rs.Fields(0).Value));
    rs.Close();
    // With no advances the method ends in silence and leaves mFacturaAnticipo and mImporteAnticipo
    // as they were.
    if (cantidad <= 0) return;
    ui::Op().MsgBox(QStringLiteral("El cliente tiene Facturas de Anticipos sin Aplicar\rSeleccione las que desee "
                                   "aplicar,\rpara dejarlas pendientes seleccione cancelar..."),
                    ui::vbInformation, QStringLiteral("Atención"));
    QString filtro = QStringLiteral(" (Anticipo = 1) ");
    if (!Cuenta.isEmpty()) filtro += QStringLiteral(" AND ") + QStringLiteral("CUENTA = ") + ModGlobal::LiteralSQL(Cuenta.trimmed());
    // clave goes in empty; whatever the lookup leaves in it becomes the applied advance, and its
    // amount is then read by that key.
    QString clave, complemento, proveedor;
    mCmnCptes->ConsultaComprobante(QStringLiteral("FC/ANTICIPOS"), clave, filtro, complemento, proveedor);
    mFacturaAnticipo = clave;
    mImporteAnticipo = ModGlobal::gDB->DatosTabla(QStringLiteral("V_MV_Cpte"), clave, QStringLiteral("Importe_S_IVA"),
                                                  QStringLiteral("IdComprobante"), ado::adBSTR, QString(), true, false);
}
