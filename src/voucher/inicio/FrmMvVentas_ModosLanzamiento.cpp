// The launch modes of the voucher window: the words of the launch text that open it on one
// narrow job (one order to modify, the delivery note of one order, electronic vouchers only, an
// automatic voucher from an account's schedule, one equipment reception to modify). Each step
// looks for its own word; an error goes to the load trap, whose retry runs them all again.
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "voucher/inicio/Lanzamiento.h"
#include "cpte/ColumnasGrillas.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include <QTabWidget>

namespace {
// The match ignores case and position, so a word is found anywhere in the launch text and one text
// can switch on more than one mode.
bool Contiene(const QString& texto, const char* palabra) {
    return texto.contains(QLatin1String(palabra), Qt::CaseInsensitive);
}
const QString kAvisoUsuario = QStringLiteral("Aviso al Usuario");
}  // namespace

// Empties the type list, adds one entry and selects it, which leaves the operator no other voucher
// type to pick. The entry must come from EntradaTC, because the type code is later read back out
// of the entry's text, as ModoComprobanteAutomatico does with CodigoDesdeTreinta.
void FrmMvVentas::ReemplazaTiposCpte(const QString& Descripcion, const QString& Codigo) {
    CmbTC->Clear();
    CmbTC->AddItem(voucher::EntradaTC(Descripcion, Codigo));
    SeleccionaTC(0);
}

// The steps run one after another and do not exclude each other, except the two forms of order
// modification. Their order matters: ModoFacturaElectronica can end the program, and it fills the
// type list and the flag that ModoComprobanteAutomatico then searches and may clear.
void FrmMvVentas::ProcesaModoInvocacion() {
    using ModGlobal::gParametroAdicional;
    const QString& p = gParametroAdicional;

    // Order modification: the key after the word's "|", or the command line's keys.
    if (const auto clave = voucher::ClaveModificacionPedidos(p)) {
        mModificacionPedidos = true;
        mSoloNotasPedido = true;
        ReemplazaTiposCpte(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
        // Corta splits the one key text into point of sale, number and letter, so each part can go
        // to its own box.
        const voucher::ClaveCpteTexto k = voucher::ClaveCpteTexto::Corta(*clave);
        Campo(QStringLiteral("SUCURSAL"))->SetText(k.Sucursal);
        Campo(QStringLiteral("NUMERO"))->SetText(k.Numero);
        Campo(QStringLiteral("LETRA"))->SetText(k.Letra);
        // Only the letter is validated, and only after the three boxes are filled, so the
        // validation finds the whole key on the screen.
        CampoValida(Campo(QStringLiteral("LETRA")));
    } else if (Contiene(p, "ModificacionPedidos")) {
        mModificacionPedidos = true;
        mSoloNotasPedido = true;
        ReemplazaTiposCpte(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
        // The word came without a key of its own, so the three parts are taken from the command
        // line's @Sucursal, @Numero and @Letra.
        Campo(QStringLiteral("SUCURSAL"))->SetText(ModGlobal::ObtieneParametro(gLineaDeComando, QStringLiteral("@Sucursal")));
        Campo(QStringLiteral("NUMERO"))->SetText(ModGlobal::ObtieneParametro(gLineaDeComando, QStringLiteral("@Numero")));
        Campo(QStringLiteral("LETRA"))->SetText(ModGlobal::ObtieneParametro(gLineaDeComando, QStringLiteral("@Letra")));
        CampoValida(Campo(QStringLiteral("LETRA")));
    }

    // The delivery note of an order, for a delivery route.
    if (Contiene(p, "RM|NP")) {
        ReemplazaTiposCpte(QStringLiteral("Remito"), QStringLiteral("RM"));
        // The list holds RM, the type being made, while the label shows NP, the type of the order
        // whose key goes into the AP_ boxes.
        lblTC->SetCaption(QStringLiteral("NP"));
        const voucher::RemitoDePedido r = voucher::LeeRemitoDePedido(p);
        Campo(QStringLiteral("AP_SUCURSAL"))->SetText(r.Pedido.Sucursal);
        Campo(QStringLiteral("AP_NUMERO"))->SetText(r.Pedido.Numero);
        Campo(QStringLiteral("AP_LETRA"))->SetText(r.Pedido.Letra);
        // CargaArticulosDeViaje reads its trip key from this box, so it must be filled before that
        // call. It is then disabled so that the operator cannot change the trip.
        txtReparto->SetText(r.Reparto);
        txtReparto->SetEnabled(false);
        int16_t reparto = 0;
        QString letraDestino;
        // The order key and the three grids go in here. The trip step further down walks the rows
        // of MSFlexGrid2, so it has to stay after this call.
        mCmnCptes->AsignarDatosComprobante(QStringLiteral("NP"), r.Pedido.Junta(), QStringLiteral("0"), MSFlexGrid1,
                                           MSFlexGrid2, MSFlexGrid3, false, nullptr, false, QString(), reparto, false,
                                           QString(), QString(), letraDestino, false, QString());
        DB_Dll& db = ModGlobal::gDB.Get();
        QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = ") +
                      db.SQLValue(vb::Variant(r.Pedido.Junta()), QStringLiteral("'"));
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        // An order missing from the view leaves the header as it was; the steps after it still
        // run.
        if (!rs.EOF_()) AsignaDatosEncabezadoCpte(rs);
        db.CierraRecordset(rs);
        // Runs after the header step because it reads the CONDICIONIVA header text to find the
        // voucher letter of each line.
        CargaArticulosDeViaje();
        mDetalleCargado = true;
    }

    ModoFacturaElectronica();
    // TerminaPrograma returns to its caller, so this flag is what keeps the later modes from
    // working on a window that is closing.
    if (mFinPrograma) return;
    ModoComprobanteAutomatico();

    // An equipment reception to modify: point of sale, number and letter with a separator between.
    if (Contiene(p, "ModificacionRecepcion|")) {
        mModificacionRecepcion = true;
        ReemplazaTiposCpte(QStringLiteral("Recepcion de Equipos"), QStringLiteral("REC"));
        // The key is cut from the launch text itself; as with orders, the letter is validated once
        // all three parts are in place.
        const voucher::ClaveCpteTexto k = voucher::ClaveModificacionRecepcion(p);
        Campo(QStringLiteral("SUCURSAL"))->SetText(k.Sucursal);
        Campo(QStringLiteral("NUMERO"))->SetText(k.Numero);
        Campo(QStringLiteral("LETRA"))->SetText(k.Letra);
        CampoValida(Campo(QStringLiteral("LETRA")));
    }
}

// Lowers the flag first and raises it only when the configuration has passed. The point of sale is
// looked for in three places, the narrowest first: this computer's setting, the general setting,
// and the business unit's row. If none gives one, the program ends.
void FrmMvVentas::ModoFacturaElectronica() {
    using ModGlobal::Cfg;
    mFacturaElectronica = false;
    if (!Contiene(ModGlobal::gParametroAdicional, "FacturaElectronica")) return;
    // Anything but SI, in either case, counts as not configured, an empty setting included.
    if (Cfg(QStringLiteral("USAFCELECTRONICA")).compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0) {
        ui::MsgBox(QStringLiteral("El sistema no está correctamente configurado para trabajar con facturación "
                                  "electrónica, por favor, póngase en contacto con su proveedor de sistemas!!!"),
                   ui::vbInformation, kAvisoUsuario);
        ModGlobal::TerminaPrograma();
        // Tells ProcesaModoInvocacion to stop, since the code goes on running after
        // TerminaPrograma.
        mFinPrograma = true;
        return;
    }
    // The computer's name is part of the key: a station called CAJA1 reads PV_eFactura_CAJA1. That
    // lets each station have its own point of sale, with PV_eFactura as the shared fallback.
    QString puntoVenta = Cfg(QStringLiteral("PV_eFactura_") + UtilSistema().NombreEquipo()).trimmed();
    if (puntoVenta.isEmpty()) puntoVenta = Cfg(QStringLiteral("PV_eFactura")).trimmed();
    if (puntoVenta.isEmpty()) {
        const QString unidad = LblUneg->Caption().trimmed();
        DB_Dll& db = ModGlobal::gDB.Get();
        const QString usa = db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("Usaefc"),
                                          QStringLiteral("Codigo"), ado::adBSTR, QString(), true, false);
        // The unit's PDV is used only if its Usaefc column is true; a value that cannot be read as
        // a truth value counts as false.
        if (ModGlobal::ValorBooleano(usa, vb::Variant(false)))
            puntoVenta = db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("PDV"),
                                       QStringLiteral("Codigo"), ado::adBSTR, QString(), true, false)
                             .trimmed();
        if (puntoVenta.isEmpty()) {
            ui::MsgBox(QStringLiteral("FACTURACIÓN ELECTRÓNICA\nFalta configurar el punto de venta para la pc actual, "
                                      "verifique los datos desde configuración del sistema, solapa Facturación "
                                      "Electrónica - Web Service - On Line"),
                       ui::vbInformation, kAvisoUsuario);
            ModGlobal::TerminaPrograma();
            mFinPrograma = true;
            return;
        }
    }
    // Pads to four digits, so "3" becomes "0003", before the value is kept in both members and
    // shown in the SUCURSAL box.
    puntoVenta = vb::Format(vb::Variant(puntoVenta), QStringLiteral("0000"));
    mPuntoVentaEFC = puntoVenta;
    mPuntoVenta = puntoVenta;
    mFacturaElectronica = true;

    CmbTC->Clear();
    mCmnCptes->esElectronica = true;
    CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("E-Factura"), QStringLiteral("EFC")));
    CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("E-Nota de Débito"), QStringLiteral("END")));
    CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("E-Nota de Crédito"), QStringLiteral("ENC")));
    // The three MiPyMEs types are offered only when they have a point of sale configured under
    // their own key.
    if (!Cfg(QStringLiteral("PV_eFacturaCredito")).trimmed().isEmpty()) {
        CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("E-Factura de Crédito Electronica MiPyMEs"), QStringLiteral("EFCE")));
        CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("E-Nota de Débito Electronica MiPyMEs"), QStringLiteral("ENDE")));
        CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("E-Nota de Crédito Electronica MiPyMEs"), QStringLiteral("ENCE")));
    }
    SeleccionaTC(0);
    for (ui::Label* l : {LBLDetalle, Label2, LblTotal}) {
        l->SetBackColor(ui::vbBlue);
        l->SetForeColor(ui::vbWhite);
    }
    Campo(QStringLiteral("SUCURSAL"))->SetText(mPuntoVentaEFC);
    ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
    // The box can show the gTituloClientes caption instead of an account, and then there is
    // nothing to validate.
    if (cuenta->Text().trimmed().compare(ModGlobal::gTituloClientes, Qt::CaseInsensitive) != 0) CampoValida(cuenta);
}

// Fills the voucher from the pieces of the launch text, then loads the account's scheduled lines
// into the other-concepts grid, and saves at once if the text asks for it.
void FrmMvVentas::ModoComprobanteAutomatico() {
    // Lowered on each run, so a retry or a launch without the word does not inherit the mode.
    ModGlobal::gAutoCptes = false;
    const QString& p = ModGlobal::gParametroAdicional;
    if (!Contiene(p, "AUTOCptes")) return;
    ModGlobal::gAutoCptes = true;
    // The type is set before the other pieces are read: a pro-forma is never electronic.
    const QStringList piezas = p.split(QLatin1Char('|'));
    // With "AUTOCptes|FP|..." piece 1 is "FP" and the electronic flag falls. The size test guards
    // texts that carry no second piece.
    if (piezas.size() > 1 && piezas.at(1).compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0)
        mFacturaElectronica = false;
    const voucher::PiezasAutoCptes a = voucher::PiezasAutoCptes::Lee(p);
    // Without an account the mode stays on, but the window is left for the operator to fill.
    if (a.Cuenta.isEmpty()) return;

    // The first entry with the wanted code is selected; if none has it, the current selection
    // stays.
    for (int i = 0; i < CmbTC->ListCount(); ++i) {
        if (voucher::CodigoDesdeTreinta(CmbTC->List(i)).compare(a.Tipo, Qt::CaseInsensitive) != 0) continue;
        SeleccionaTC(i);
        break;
    }
    ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
    cuenta->SetText(a.Cuenta);
    // The branch goes in before the account is validated, so the validation can see both. This box
    // may not exist, hence the test.
    if (ui::TextBox* sucursal = Campo(QStringLiteral("SucursalCuenta"))) sucursal->SetText(a.Sucursal);
    CampoValida(cuenta);
    ui::TextBox* fecha = Campo(QStringLiteral("Fecha"));
    fecha->SetText(a.Fecha);
    CampoValida(fecha);
    Campo(QStringLiteral("CONCEPTO"))->SetText(a.Concepto);

    ui::GridModel& g = *MSFlexGrid3;
    // One row is kept for the headings, so lines loaded earlier are dropped before the schedule is
    // read.
    g.SetRows(1);
    // An empty branch is searched as 0, and Val turns a padded one into a plain number: "0003" is
    // looked up as 3.
    const QString sucursalCuenta = a.Sucursal.isEmpty() ? QStringLiteral("0") : a.Sucursal;
    DB_Dll& db = ModGlobal::gDB.Get();
    QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS_AUTOCPTESDET WHERE CUENTA = ") +
                  db.SQLValue(vb::Variant(a.Cuenta), QStringLiteral("'")) + QStringLiteral(" AND SucursalCuenta = ") +
                  db.SQLValue(vb::Variant(QString::number(static_cast<qint64>(vb::Val(sucursalCuenta)))), QStringLiteral("@"));
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    const UtilTexto util;
    bool leidas = false;
    const auto texto = [&rs, &util](const char* campo) { return util.TextoCampo(rs.Fields(QLatin1String(campo)).Value); };
    while (!rs.EOF_()) {
        leidas = true;
        // The row count before growing is the index of the new row: with only the headings, Rows()
        // is 1 and the first line goes to row 1.
        const int fila = g.Rows();
        g.SetRows(fila + 1);
        // The date is read from the box and not from the launch text, so the line uses the date as
        // the validation left it.
        const voucher::LineaAgenda l =
            voucher::ArmaLineaAgenda(vb::Val(texto("Cuotas")), vb::Val(texto("nroultimacuota")), texto("Detalle"),
                                     texto("Importe"), Campo(QStringLiteral("Fecha"))->Text());
        if (!l.Vacia) {
            g.SetTextMatrix(fila, ColOtrosConceptos::Detalle, l.Detalle);
            g.SetTextMatrix(fila, ColOtrosConceptos::ImporteSinIva, l.SinIva);
            if (!l.Importe.isEmpty()) g.SetTextMatrix(fila, ColOtrosConceptos::Importe, l.Importe);
            if (!l.SinIvaMarca.isEmpty()) g.SetTextMatrix(fila, ColOtrosConceptos::Iva, l.SinIvaMarca);
        }
        rs.MoveNext();
    }
    // Tab indexes start at 0, so this shows the third tab, and only if the schedule gave at least
    // one record.
    if (leidas) SSTab1->setCurrentIndex(2);
    db.CierraRecordset(rs);
    VerAutoFacturaAdicionales();
    // Saving goes through the same handler as the GRABAR command. It must stay last, when the
    // header, the lines and the additional data are in place.
    if (a.GrabaEnseguida()) UtilVq1_click(QStringLiteral("GRABAR"));
}
