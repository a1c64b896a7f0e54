// The split of an order loaded from the pending list between an electronic invoice and a
// pro-forma, by the customer's classification and each article's presentation: the lines are
// adjusted pass by pass and each voucher is stored by the window's own save, applied to the order.
#include "voucher/FrmMvVentas.h"
#include "voucher/facturacion/FacturacionDividida.h"
#include "voucher/ServiciosVentana.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <cmath>

namespace A = ColArticulos;
using voucher::PasadaDividida;

namespace {

QString TextoTasa(double n) { return vb::CStr(vb::Variant(n)); }

void Vacia(ui::GridModel& g, int fila) {
    for (int c : {A::Cantidad, A::CantidadBase, A::CantidadEquiv}) g.SetTextMatrix(fila, c, QStringLiteral("0"));
}

void Exenta(ui::GridModel& g, int fila) {
    g.SetTextMatrix(fila, A::AlicIva, QStringLiteral("0"));
    g.SetTextMatrix(fila, A::Exento, QStringLiteral("-1"));   // the line entry's yes
}

void PoneAlicuota(ui::GridModel& g, int fila, double tasa) { g.SetTextMatrix(fila, A::AlicIva, TextoTasa(tasa)); }

}  // namespace

void voucher::MitadParaFactura(ui::GridModel& g, int fila) {
    const UtilTexto util;
    const double q = util.TextoADouble(g.TextMatrix(fila, A::Cantidad));
    const double u = util.TextoADouble(g.TextMatrix(fila, A::CantidadBase).trimmed());
    if (std::fmod(vb::Round(q), 2.0) == 0) {
        g.SetTextMatrix(fila, A::Cantidad, TextoTasa(q / 2));
        g.SetTextMatrix(fila, A::CantidadBase, u > 1 ? TextoTasa(u / 2) : g.TextMatrix(fila, A::Cantidad));
    } else if (q - 1 == 0) {
        Vacia(g, fila);
    } else {
        g.SetTextMatrix(fila, A::Cantidad, TextoTasa((q - 1) / 2));
        g.SetTextMatrix(fila, A::CantidadBase, TextoTasa((u - 1) / 2));
    }
    g.SetTextMatrix(fila, A::CantidadEquiv, g.TextMatrix(fila, A::Cantidad));
}

void voucher::AjustaPorPresentacion(ui::GridModel& g, int fila, PasadaDividida pasada, double clasificacion,
                                    bool vaciaA) {
    const QString codigo = g.TextMatrix(fila, A::Presentacion).trimmed();
    switch (pasada) {
    case PasadaDividida::Factura:
        if (MismoTexto(codigo, "A2")) {
            PoneAlicuota(g, fila, 10.5);
        } else if (MismoTexto(codigo, "B")) {
            MitadParaFactura(g, fila);
        } else if (MismoTexto(codigo, "B2")) {
            MitadParaFactura(g, fila);
            PoneAlicuota(g, fila, 10.5);
        } else if (MismoTexto(codigo, "C")) {
            Vacia(g, fila);
        }
        break;
    case PasadaDividida::Proforma:
        if (MismoTexto(codigo, "A")) {
            if (vaciaA) Vacia(g, fila);
        } else if (MismoTexto(codigo, "A2")) {
            PoneAlicuota(g, fila, 10.5);
        } else if (MismoTexto(codigo, "B") || MismoTexto(codigo, "B2")) {
            if (clasificacion == 2) Exenta(g, fila);
            else if (clasificacion == 4) PoneAlicuota(g, fila, MismoTexto(codigo, "B") ? 10.5 : 5.25);
        } else if (MismoTexto(codigo, "C")) {
            Exenta(g, fila);
        }
        break;
    case PasadaDividida::Electronica:
        if (MismoTexto(codigo, "A2") || MismoTexto(codigo, "B2")) PoneAlicuota(g, fila, 10.5);
        break;
    }
}

QString FrmMvVentas::getClasificacionCliente() {
    const UtilTexto util;
    ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
    const QString codigo = cuenta ? cuenta->Text().trimmed() : QString();
    return util.TextoCampo(ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTASADIC"), codigo,
                                                      QStringLiteral("Clasificacion"), QStringLiteral("Codigo"),
                                                      ado::adBSTR, QString(), true, false))
        .trimmed();
}

void FrmMvVentas::Quelan_AnalizaComprobante(const QString& CpteForzado) {
    const QString clasificacion = getClasificacionCliente();
    if (MismoTexto(CpteForzado, "FP")) {
        Quelan_AnalizarArticulosSegunPresentacionFP(clasificacion);
        return;
    }
    if (MismoTexto(CpteForzado, "FC")) {
        Quelan_AnalizarArticulosSegunPresentacionFC(clasificacion);
        return;
    }
    const double valor = vb::Val(clasificacion);
    if (valor == 2) {
        Quelan_AnalizarArticulosSegunPresentacion(clasificacion);
    } else if (valor == 4) {
        SeleccionaTC(ObtieneIndexTC(QStringLiteral("FP")));
        Quelan_AnalizarArticulosSegunPresentacionFP(clasificacion);
        SeleccionaTC(ObtieneIndexTC(QStringLiteral("FP")));
        CmbTC->SetEnabled(false);
    } else if (valor == 3) {
        SeleccionaTC(ObtieneIndexTC(QStringLiteral("eFC")));
        CmbTC->SetEnabled(false);
    }
}

// The steps the three line procedures share, over the window's article grid.
struct FrmMvVentas::PasosDivision {
    FrmMvVentas& w;
    QString tipoOrigen{}, claveOrigen{};
    bool hayLineas = false;

    // The order on screen taken, the flag set, the kind selected and the combo locked.
    void Inicio(const char* tipo) {
        tipoOrigen = w.lblTC->Caption().trimmed();
        claveOrigen = w.TextoEncabezado(QStringLiteral("AP_SUCURSAL")) + w.TextoEncabezado(QStringLiteral("AP_NUMERO")) +
                      w.TextoEncabezado(QStringLiteral("AP_LETRA"));
        w.mAnalizandoPresentacion = true;
        Tipo(tipo);
    }
    void Tipo(const char* tipo) {
        w.SeleccionaTC(w.ObtieneIndexTC(QLatin1String(tipo)));
        w.CmbTC->SetEnabled(false);
    }
    // The grids laid out again for the type and the order loaded again: what remains of each line.
    void Recarga(bool releeTipo) {
        const QString tipo = w.FNTC().trimmed();
        w.mCmnCptes->InicializaGrids(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, w.txtEdit, w.txtEdit2, w.txtEdit3,
                                     &w, tipo, nullptr);
        w.CargaAnchoColumnasGrilla();
        if (releeTipo) tipoOrigen = w.lblTC->Caption().trimmed();
        w.Servicios().CopiaComprobante(w, {.TC = tipoOrigen,
                                           .SucNroLetra = claveOrigen,
                                           .CpteDestino = tipo,
                                           .LetraDestino = w.TextoEncabezado(QStringLiteral("LETRA"))});
        w.PoneTextoCaja(QStringLiteral("AP_SUCURSAL"), claveOrigen.mid(0, 4));
        w.PoneTextoCaja(QStringLiteral("AP_NUMERO"), claveOrigen.mid(4, 8));
        w.PoneTextoCaja(QStringLiteral("AP_LETRA"), claveOrigen.mid(12, 1));
        w.lblTC->SetCaption(tipoOrigen);
    }
    // Every row, from the first to the last the grid had as the pass began: the event loop run
    // once (the operator's keys held back: they would act on half-adjusted lines), the row made
    // current and its equivalent quantity taken from its quantity before `cadaFila`.
    template <class F>
    void Recorre(F&& cadaFila) {
        ui::GridModel& g = *w.MSFlexGrid2;
        const int filas = g.Rows() - 1;
        for (int f = 1; f <= filas; ++f) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            g.SetRow(f);
            g.SetTextMatrix(f, A::CantidadEquiv, g.TextMatrix(f, A::Cantidad));
            cadaFila(g, f);
        }
    }
    void Pasada(PasadaDividida pasada, double clasificacion, bool vaciaA) {
        Recorre([&](ui::GridModel& g, int f) { voucher::AjustaPorPresentacion(g, f, pasada, clasificacion, vaciaA); });
    }
    void Control() {
        const UtilTexto util;
        hayLineas = false;
        Recorre([&](ui::GridModel& g, int f) {
            if (util.TextoADouble(g.TextMatrix(f, A::Cantidad)) != 0) hayLineas = true;
        });
    }
    // The voucher stored when it has lines, and the window reset unless the save refused it.
    void Cierre() {
        if (!hayLineas) {
            w.SeleccionaTC(w.ObtieneIndexTC(QStringLiteral("eFC")));
        } else {
            w.UtilVq1_click(QStringLiteral("GRABAR"));
            w.mAnalizandoPresentacion = false;
        }
        if (!w.mCampoConError) w.inicializa();
    }
    // The whole order as one voucher of the kind: the order loaded again, one pass, the save.
    void UnaPasada(const char* tipo, PasadaDividida pasada, const QString& clasificacionCliente) {
        const double clasificacion = vb::Val(clasificacionCliente);
        Corre({
            {QStringLiteral("Inicio"), [&] { Inicio(tipo); }},
            {QStringLiteral("Recarga"), [&] { Recarga(true); }},
            {QStringLiteral("Pasada"), [&] { Pasada(pasada, clasificacion, false); }},
            {QStringLiteral("Control"), [&] { Control(); }},
            {QStringLiteral("Cierre"), [&] { Cierre(); }},
        });
    }
    // The steps under the procedures' one error trap; `corta` may end them after a step.
    void Corre(const std::vector<vb::TrappedStep>& pasos, const std::function<bool()>& corta = {}) {
        const UtilTexto util;
        vb::RunTrapped(pasos, corta, [&util](const vb::VbError& e, const vb::TrappedStep&) {
            return util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("AnalizarArticulosSegunPresentacion"));
        });
    }
};

void FrmMvVentas::Quelan_AnalizarArticulosSegunPresentacion(const QString& clasificacion_cliente) {
    (void)clasificacion_cliente;   // the pro-forma of a split always takes the rules of class 2
    PasosDivision p{*this};
    bool rechazada = false;
    p.Corre(
        {
            {QStringLiteral("Inicio"), [&] { p.Inicio("eFC"); }},
            {QStringLiteral("Factura"), [&] { p.Pasada(PasadaDividida::Factura, 2, false); }},
            {QStringLiteral("ControlFactura"), [&] { p.Control(); }},
            {QStringLiteral("GrabaFactura"),
             [&] {
                 if (!p.hayLineas) return;
                 UtilVq1_click(QStringLiteral("GRABAR"));
                 rechazada = mCampoConError;
             }},
            {QStringLiteral("TipoProforma"), [&] { p.Tipo("FP"); }},
            {QStringLiteral("Recarga"), [&] { p.Recarga(false); }},
            {QStringLiteral("Proforma"), [&] { p.Pasada(PasadaDividida::Proforma, 2, true); }},
            {QStringLiteral("ControlProforma"), [&] { p.Control(); }},
            {QStringLiteral("Cierre"), [&] { p.Cierre(); }},
        },
        [&] { return rechazada; });
}

void FrmMvVentas::Quelan_AnalizarArticulosSegunPresentacionFP(const QString& clasificacion_cliente) {
    PasosDivision{*this}.UnaPasada("FP", PasadaDividida::Proforma, clasificacion_cliente);
}

void FrmMvVentas::Quelan_AnalizarArticulosSegunPresentacionFC(const QString& clasificacion_cliente) {
    PasosDivision{*this}.UnaPasada("eFC", PasadaDividida::Electronica, clasificacion_cliente);
}
