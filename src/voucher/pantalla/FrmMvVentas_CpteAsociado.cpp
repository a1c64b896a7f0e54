// The paired voucher of "Factura y Remito": after the first voucher is stored, the operator is
// offered the second one (the delivery note of the invoice, or in timber mode the invoice of the
// delivery note), the window is laid out for it, linked to the first and saved through the same
// save step. A paired save that finds its number taken goes back to the retry point renumbered;
// one that fails otherwise leaves the paired voucher on screen through the closing steps.
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <QAction>

using Paso = FrmMvVentas::PasoGrabacion;

namespace {

// The header boxes that say where and to whom the goods go.
const char* const kDatosEntrega[] = {"Nombre", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO"};

}  // namespace

Paso FrmMvVentas::GrabaCpteAsociado(voucher::GrabacionCpte& g) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    const bool factura = ModGlobal::gMaderera;   // timber mode: the invoice of the delivery note
    Paso siguiente = Paso::Sigue;
    const auto pone = [this](const char* campo, const QString& texto) {
        if (ui::TextBox* caja = Campo(QLatin1String(campo))) caja->SetText(texto);
    };
    // The question and the type: without either the follow-ups run for the first voucher.
    bool genera = false;
    Paso r = voucher::CorrePasos(
        {
            {QStringLiteral("Pregunta"),
             [&] {
                 g.Comando.CpteAsociadoConfirmado = false;
                 const QString pregunta = (factura ? QStringLiteral("Se genera la Factura del Remito ")
                                                   : QStringLiteral("Se genera el Remito de la Factura ")) +
                                          g.Comando.SucNroLetra + QStringLiteral("\r\n-Confirma...");
                 g.Comando.CpteAsociadoConfirmado =
                     ui::MsgBox(pregunta, ui::vbQuestion | ui::vbYesNo, QStringLiteral("Atención!")) == ui::vbYes;
             }},
            {QStringLiteral("Tipo"),
             [&] {
                 if (!g.Comando.CpteAsociadoConfirmado) return;
                 g.Comando.ImprimeCpteGuardado = !BotonesImp.empty() && BotonesImp[0]->isChecked() ? 1 : 0;
                 const QString item = factura ? voucher::EntradaTC(QStringLiteral("Factura"), QStringLiteral("FC"))
                                              : voucher::EntradaTC(QStringLiteral("Remito"), QStringLiteral("RM"));
                 int indice = -1;
                 for (int i = 0; i < CmbTC->ListCount() && indice < 0; ++i)
                     if (CmbTC->List(i) == item) indice = i;
                 if (indice < 0) {
                     ui::MsgBox(QStringLiteral("No se encuentra el tipo de comprobante para el comprobante asociado."),
                                ui::vbInformation | ui::vbOKOnly, QStringLiteral("Atención!"));
                     return;
                 }
                 g.Comando.TipoInicial = CmbTC->Text();
                 SeleccionaTC(indice);
                 genera = true;
             }},
        },
        siguiente);
    if (r != Paso::Sigue || !genera) return r;
    return voucher::CorrePasos(
        {
            {QStringLiteral("Cliente"),
             [this] {
                 // The customer is validated again for the new type, which fills the header from
                 // the customer's record; the delivery data stay those of the first voucher.
                 std::vector<std::pair<ui::TextBox*, QString>> entrega;
                 for (const char* campo : kDatosEntrega)
                     if (ui::TextBox* caja = Campo(QLatin1String(campo))) entrega.emplace_back(caja, caja->Text());
                 CampoValida(Campo(QStringLiteral("CUENTA")));
                 for (const auto& [caja, texto] : entrega) caja->SetText(texto);
             }},
            {QStringLiteral("Aplicado"),
             [&] {
                 pone("AP_SUCURSAL", g.Comando.SucNroLetra.mid(0, 4));
                 pone("AP_NUMERO", g.Comando.SucNroLetra.mid(4, 8));
                 pone("AP_LETRA", g.Comando.SucNroLetra.mid(12, 1));
                 pone("CONCEPTO", QStringLiteral("Fac.") + g.Comando.SucNroLetra);
             }},
            {QStringLiteral("Lineas"),
             [&] {
                 if (!factura) {
                     lblTC->SetCaption(QStringLiteral("FC"));
                     return;
                 }
                 lblTC->SetCaption(QStringLiteral("RM"));
                 mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                            nullptr);
                 CargaAnchoColumnasGrilla();
                 Servicios().CopiaComprobante(*this, {.TC = QStringLiteral("RM"),
                                                      .SucNroLetra = g.Comando.SucNroLetra,
                                                      .IdRepartoRM = &mIdRepartoRM,
                                                      .CpteDestino = FNTC()});
                 // Each copied line's quantity validated again; the empty row the copy leaves is no line.
                 for (int i = 1; i < MSFlexGrid2->Rows(); ++i) {
                     if (MSFlexGrid2->TextMatrix(i, ColArticulos::IdArticulo).trimmed().isEmpty()) continue;
                     MSFlexGrid2->SetRow(i);
                     MSFlexGrid2->SetCol(ColArticulos::Cantidad);
                     txtEdit2->SetText(MSFlexGrid2->TextMatrix(i, ColArticulos::Cantidad));
                     CampoValida(txtEdit2);
                 }
                 const QString condIva = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
                 bool totalManual = false;
                 mTotales->Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, condIva,
                                     ast::ObtieneLetraCpte(mCondIvaEmpresa, condIva),
                                     ChkServiciosExentos->Value() == ui::vbChecked,
                                     ChkInsumosExentos->Value() == ui::vbChecked, ChkOtrosExentos->Value() == ui::vbChecked,
                                     true, QStringLiteral("NOENVIADO"), QString(), true,
                                     TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")),
                                     TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")), totalManual, QString(),
                                     QString(), false);
             }},
            {QStringLiteral("Entrega"),
             [&] {
                 QString tabla = QStringLiteral("V_MV_CPTE"), valor = g.Comando.SucNroLetra.trimmed(),
                         columna = QStringLiteral("IdComprobante");
                 const QString condicion = QStringLiteral("IDCOMPROBANTE = ") + db.SQLValue(valor, QStringLiteral("'")) +
                                           QStringLiteral(" AND IDCOMPLEMENTO = ") + db.SQLValue(QStringLiteral("0"), QStringLiteral("'")) +
                                           QStringLiteral(" AND TC = ") + db.SQLValue(util.Rellena(QStringLiteral("RM"), 4), QStringLiteral("'"));
                 ado::Recordset rs;
                 if (!ModGlobal::BuscaRegistro(tabla, valor, columna, &rs, ado::adBSTR, condicion)) return;
                 const QString nombre = util.TextoCampo(rs.Fields(QStringLiteral("transporte_nombre")).Value);
                 if (!nombre.isEmpty())
                     mLugarEntrega = util.AjustaTexto(nombre, 100) +
                                     util.AjustaTexto(util.TextoCampo(rs.Fields(QStringLiteral("transporte_domicilio")).Value), 100);
                 db.CierraRecordset(rs);
             }},
            {QStringLiteral("Sin pagos"),
             [&] {
                 g.Comando.PideMediosDePago = false;
                 mTotales->mTotalCobrado = vb::Currency();
                 mTotales->mTienePagos = false;
                 if (!BotonesImp.empty()) BotonesImp[0]->setChecked(g.Comando.ImprimeCpteGuardado == 1);
             }},
            {QStringLiteral("Grabacion"),
             [&] {
                 mGrabandoCpteAsociado = true;
                 EjecutaGrabacion(g);
             }},
            {QStringLiteral("Resultado"),
             [&] {
                 if (mRenumerar) {
                     // Back to the retry point with the next number; this renumbering is not counted.
                     AsignarNumeroComprobante(true);
                     mRenumerar = false;
                     mCampoConError = false;
                     siguiente = Paso::Reintento;
                     return;
                 }
                 // A paired voucher not stored stays on screen for the operator.
                 if (mCampoConError) {
                     siguiente = Paso::CierreTrasFalla;
                     return;
                 }
                 mGrabandoCpteAsociado = false;
             }},
        },
        siguiente);
}
