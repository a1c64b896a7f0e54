// The article window over the master article base: the status line while the service is asked,
// the description it gives, and the rubro, brand and unit it names turned into the shop's codes.
#include "FrmArtAlta.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"

namespace {
// Asks the article service about a code and fills the window from its reply. CmdMaestro_Click
// passes the barcode box to ObtenerDescMaestra, which returns the description and reports trouble
// through pError and Mensaje. Rubro, brand and unit go through ElCodigo, so a lookup may also
// create master rows. LblProceso carries state as well as text: its caption is later compared with
// these two constants, so a caption that reports a failure must be set from them and not retyped.
const char* const kNoConfigurado = "NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, "
                                   "Configuracion del Sistema, Solapa Articulos";
const char* const kNoConecto = "NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS";
}  // namespace

// An empty result does not by itself mean an error. pError becomes true for a blank code and for
// one the base does not hold; with the lookup switched off, or a failed call given up, it keeps
// the caller's value, so the caller must initialise it.
QString FrmArtAlta::ObtenerDescMaestra(const QString& Codigo, bool& pError, QString& Mensaje) {
    const auto estado = [this](const QString& texto, long color, bool pinta) {
        LblProceso->SetCaption(texto);
        // A negative colour, passed as -1, keeps the present background.
        if (color >= 0) LblProceso->SetBackColor(color);
        if (pinta) LblProceso->repaint();
    };
    if (!ModGlobal::ValorBooleano(QString::number(ChkBaseMaestra->Value()), vb::Variant(true))) {
        estado(QStringLiteral("Consultando Base Maestra DESACTIVADA..."), ui::vbYellow, true);
        return QString();
    }
    estado(QStringLiteral("Consultando Base Maestra..."), ui::vbYellow, true);
    const QString base = ModGlobal::Cfg(QStringLiteral("WSArticulos")).trimmed();
    if (base.isEmpty()) {
        estado(QLatin1String(kNoConfigurado), -1, false);
        pError = false;
        return QString();
    }
    if (Codigo.trimmed().isEmpty()) {
        Mensaje = QStringLiteral("Debe informar el codigo.");
        ui::MsgBox(QStringLiteral("Debe informar el numero de Codigo de Barras"), ui::vbCritical,
                   QStringLiteral("Aviso al Operador"));
        pError = true;
        return QString();
    }
    // The failure text is set before the call but not repainted, so the earlier "Consultando"
    // stays on screen during the wait, and the right caption is already in place if the call is
    // given up.
    estado(QLatin1String(kNoConecto), -1, false);
    // The call blocks for at most the service's limits, with no event pump: nothing else starts.
    ServicioArticulos::Resultado r;
    for (;;) {
        r = ServicioArticulos::Consulta(base, Codigo, mLimitesServicio);
        // Only a failed call is offered again; a reply saying that the code does not exist is a
        // final answer.
        if (r.estado != ServicioArticulos::Resultado::Fallo) break;
        const int respuesta = UtilTexto().DialogoError(vb::VbError(vb::ErrInvalidCall, r.error), ui::vbAbortRetryIgnore,
                                                       QStringLiteral("AltaArticulos"));
        // Abort and Ignore both end here with an empty description and pError untouched.
        if (respuesta != vb::TrapRetry) return QString();
    }
    if (r.estado == ServicioArticulos::Resultado::NoExiste) {
        pError = true;
        Mensaje = QStringLiteral("Actualmente el codigo informado no existe en la base maestra");
        estado(Mensaje, -1, true);
        LblProceso->SetBackColor(ui::vbWhite);
        return QString();
    }
    // Only a description the reply gives becomes a code: a missing one leaves its box as it was.
    const struct {
        const char* tabla;
        const char* campo;
        QString descripcion;
        // Index in lblDesc of the label that shows this master's description.
        int etiqueta;
    } maestros[] = {{"v_ta_rubros", "IdRubro", r.descRubro, 0},
                    {"V_TA_TipoArticulo", "IdTipo", r.descMarca, 1},
                    {"v_ta_unidad", "IdUnidad", r.descUnidad, 2}};
    for (const auto& m : maestros) {
        if (m.descripcion.trimmed().isEmpty()) continue;
        // A copy, because ElCodigo changes its argument: it strips quotes and commas and cuts the
        // text to 100 characters. The label below thus shows the description as it was looked up
        // or stored.
        QString d = m.descripcion;
        const QString codigo = ElCodigo(QLatin1String(m.tabla), d);
        // ElCodigo has shown its own message by now; the other masters are still tried.
        if (codigo.isEmpty()) continue;
        Caja(QLatin1String(m.campo))->SetText(codigo);
        lblDesc[static_cast<size_t>(m.etiqueta)]->SetCaption(d);
    }
    estado(QStringLiteral("Encontrado..."), ui::vbGreen, true);
    return r.descripcion;
}

// The steps share error and d. The second acts only on an error and the third only without one, so
// a single outcome never triggers both.
void FrmArtAlta::CmdMaestro_Click() {
    bool error = false;
    QString mensaje, d;
    ui::TextBox* descripcion = Caja(QStringLiteral("Descripcion"));
    vb::RunIgnoringErrors({
        [&] { d = ObtenerDescMaestra(Caja(QStringLiteral("Codigo"))->Text(), error, mensaje); },
        [&] {
            if (!error) return;
            descripcion->SetText(QString());
            descripcion->setFocus();
        },
        [&] {
            if (error) return;
            // A failed call keeps its label ("NO SE PUDO CONECTAR…").
            if (LblProceso->Caption() != QLatin1String(kNoConfigurado) &&
                LblProceso->Caption() != QLatin1String(kNoConecto)) {
                // Replaces the "Encontrado..." that a successful lookup leaves behind.
                LblProceso->SetCaption(QStringLiteral("Correcto."));
                LblProceso->repaint();
            }
            descripcion->SetText(d);
            Caja(QStringLiteral("Precio"))->setFocus();
        },
    });
}
