// The point-of-sale server link: the point of sale of this installation settled at start-up, the
// second connection opened when the settings allow it and kept for the run, its state in LblMsj,
// and each committed order replayed on it. The link's password is an installation secret.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "voucher/ServiciosVentana.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>

namespace {

using ModGlobal::Cfg;

// The link's password, kept in the station's protected store, never in the settings table.
QString ClaveServidorTPV() {
    try {
        return secrets::Secret(QStringLiteral("TPV_PASSWORD")).value_or(QString());
    } catch (const vb::VbError&) {
        return QString();  // no usable key for this user: the open fails as with a wrong password
    }
}

// The link itself failed, rather than the server refusing a statement: the layer reports a lost
// connection as 3709, a driver may give a native 0, and a closed connection lists nothing.
bool EnlaceCaido(ado::Connection& cnn) {
    if (cnn.State() == ado::adStateClosed) return true;
    ado::Errors& errores = cnn.ErrorsList();
    if (errores.Count() == 0) return false;
    const long nativo = errores.Item(0).NativeError;
    return nativo == 0 || nativo == 3709;
}

}  // namespace

void FrmMvVentas::ConexionServidorTPV() {
    ModGlobal::gEsServidorTpv = ModGlobal::EsServidorTpv();
    if (!ModGlobal::gEsServidorTpv) {
        LblMsj->SetCaption(QString());
        return;
    }
    ConfiguraPuntoVentaTPV();
    DB_Dll& tpv = ModGlobal::gDBServidorTPV.Get();
    if (tpv.gOpenFlag) {
        LblMsj->SetCaption(QStringLiteral("Servidor: ") + tpv.gServidor + QStringLiteral(" Db: ") + tpv.gDbName);
        QString sql = QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE SERVER = ") +
                      tpv.SQLValue(vb::Variant(tpv.gServidor), QStringLiteral("'"));
        tpv.EjecutaConsultaSQL(sql);
    } else {
        LblMsj->SetCaption(QStringLiteral("NO CONECTADO Srv: ") + Cfg(QStringLiteral("TPV_SERVER")) +
                           QStringLiteral(" db: ") + Cfg(QStringLiteral("TPV_DBNAME")).trimmed());
    }
}

void FrmMvVentas::ConfiguraPuntoVentaTPV() {
    QString puntoVenta;
    bool salir = false;
    const auto guarda = [&puntoVenta] {
        ModGlobal::GrabaCfg(QStringLiteral("TPV_SUCURSAL"), vb::Variant(puntoVenta.trimmed()), QString(), false,
                            QStringLiteral("DATOS"));
    };
    DB_Dll& tpv = ModGlobal::gDBServidorTPV.Get();
    vb::RunTrapped(
        {
            [&] { salir = !ModGlobal::EsServidorTpv(); },
            [&] {
                if (salir) return;
                puntoVenta = Cfg(QStringLiteral("TPV_SUCURSAL")).trimmed();
                if (!puntoVenta.isEmpty()) return;
                const QString respuesta = ui::InputBox(QStringLiteral("Ingrese el Punto de Venta: "),
                                                       QStringLiteral("Configuración de Punto de Venta"));
                puntoVenta = vb::Format(vb::Variant(respuesta), QStringLiteral("0000"));
                // An empty answer is stored too, so the question comes again at the next start.
                guarda();
                if (mCpteFiscal) {
                    QString numero;
                    Servicios().ObtieneNumeroCpteFiscal(FNTC(), QStringLiteral("A"), puntoVenta, numero);
                    if (!puntoVenta.trimmed().isEmpty()) guarda();
                }
            },
            [&] {
                if (salir) return;
                Campo(QStringLiteral("sucursal"))->SetText(vb::Format(vb::Variant(puntoVenta), QStringLiteral("0000")));
            },
            [&] {
                if (salir) return;
                salir = !MismoTexto(Cfg(QStringLiteral("TPV_PORINTERNET")).trimmed(), QStringLiteral("NO"));
            },
            [&] {
                if (salir) return;
                if (!tpv.gOpenFlag) return;
                if (tpv.gCnn.State() != ado::adStateClosed) tpv.gCnn.Close();
                tpv.gOpenFlag = false;
            },
            [&] {
                if (salir) return;
                salir = MismoTexto(Cfg(QStringLiteral("TPV_SERVER")), QStringLiteral("a")) ||
                        Cfg(QStringLiteral("TPV_DBNAME")).trimmed().isEmpty();
            },
            [&] {
                if (salir) return;
                tpv.gServidor = Cfg(QStringLiteral("TPV_SERVER"));
                tpv.gDbName = Cfg(QStringLiteral("TPV_DBNAME"));
                tpv.gUsuario = Cfg(QStringLiteral("TPV_USUARIO"));
                tpv.gCnn.Password().Set(ClaveServidorTPV());
            },
            [&] {
                if (salir) return;
                tpv.OpenServerADODB(false, ado::adUseClient, QString(), true, false);
            },
            [&] {
                if (salir || !tpv.gOpenFlag) return;
                tpv.gCnn.DefaultDatabase = tpv.gDbName;
            },
        },
        [](const vb::VbError& e) {
            const int respuesta = UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QString());
            if (respuesta == ui::vbRetry) return static_cast<int>(vb::TrapRetry);
            if (respuesta == ui::vbIgnore) return static_cast<int>(vb::TrapIgnore);
            return static_cast<int>(vb::TrapAbort);
        });
}

void FrmMvVentas::GrabaEnServerRemoto(QString& SqlOrig) {
    DB_Dll& tpv = ModGlobal::gDBServidorTPV.Get();
    if (!tpv.gOpenFlag) return;
    bool caido = false;
    vb::RunIgnoringErrors({
        [&] {
            LblMsj->SetCaption(QStringLiteral("ACTUALIZANDO SERVIDOR... ESPERE.."));
            QCoreApplication::processEvents();
        },
        [&] {
            tpv.gCnn.ErrorsList().Clear();
            tpv.EjecutaConsultaSQL(SqlOrig);
        },
        [&] {
            caido = EnlaceCaido(tpv.gCnn);
            if (!caido && tpv.gCnn.ErrorsList().Count() == 0) {
                QString commit = QStringLiteral("COMMIT TRANSACTION");
                tpv.EjecutaConsultaSQL(commit);
                return;
            }
            if (caido) {
                tpv.gOpenFlag = false;
                LblMsj->SetCaption(QStringLiteral("Servidor: NO CONECTADO"));
            }
            // A statement the server refused leaves the label as it is: the main database keeps the order.
            QString rollback = QStringLiteral("ROLLBACK TRANSACTION");
            tpv.EjecutaConsultaSQL(rollback);
        },
    });
}
