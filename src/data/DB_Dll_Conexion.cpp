// The data-access object's connection: building the connection text, opening it (with the
// connection dialog and the retry box), deciding the administrator and confidentiality flags,
// and the quiet reconnect used when a read finds the connection lost.
#include "DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "DB_Dll_Comun.h"
#include "platform/db/SqlErrors.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

namespace {

// Opens the connection held in gCnn and settles the flags that depend on it. OpenServerADODB takes
// the caller's text or builds one with ArmaConexion, may pass through PasoDialogoAcceso, opens,
// and then reads the administrator and confidentiality settings, which need an open connection.
// ReintentaConectar reopens with the text the connection already holds and shows no access dialog.
// Both report through gOpenFlag. The dialog itself comes from a factory set through
// SetFabricaAcceso and kept for the whole program.
DB_Dll::FabricaAcceso& Fabrica() {
    static DB_Dll::FabricaAcceso fabrica;
    return fabrica;
}

// ADO's "operation not allowed when the object is open".
constexpr long adErrObjectOpen = 3705;

// A database whose disk refuses writes (a read-only folder, a full disk) opens no better with
// other connection data: its own message, once, instead of the box that offers the dialog again.
bool AvisaDiscoSinEscritura(ado::Errors& errors) {
    // Only the first entry is judged. An empty list or another kind of error leaves the list
    // untouched, so the caller can still show its retry box.
    if (errors.Count() == 0 || !ado::sql::IsDiskFault(errors.Item(0).NativeError)) return false;
    ui::MsgBox(errors.Item(0).Description, ui::vbOKOnly | ui::vbCritical, QStringLiteral(" Error de Conexion a Base de Datos"));
    errors.Clear();
    return true;
}

}  // namespace

QString ValorConexion(const QString& value) {
    // These characters, or blanks at the ends, would cut or alter the value inside a connection
    // text, so such a value is quoted and its inner quotes doubled: a;b becomes "a;b" and a"b
    // becomes "a""b".
    const bool quote = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('=')) ||
                       value.contains(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')) ||
                       value.trimmed() != value;
    if (!quote) return value;
    QString inner = value;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

void DB_Dll::SetFabricaAcceso(FabricaAcceso fabrica) { Fabrica() = std::move(fabrica); }

QString DB_Dll::ArmaConexion() const {
    // A # anywhere in gServidor selects Oracle; PasoDialogoAcceso puts it there. This text carries
    // gDbName as the data source, and neither the server name nor gExtended goes into it.
    if (gServidor.contains(QLatin1Char('#')))
        return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + ValorConexion(gDbName) +
               QStringLiteral(";User Id=") + ValorConexion(gUsuario) + QStringLiteral(";");
    QString text;
    text += QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";");
    text += QStringLiteral("Server=") + ValorConexion(gServidor) + QStringLiteral(";");
    text += QStringLiteral("Database =") + ValorConexion(gDbName) + QStringLiteral(";");
    text += QStringLiteral("UId=") + ValorConexion(gUsuario) + QStringLiteral(";");
    // No password: the connection logs in with the one it holds.
    text += gExtended;
    return text;
}

// Shows the connection dialog with the current parameters; on accept copies them back. Answers
// gOpenFlag: false means the operator closed it without accepting.
bool DB_Dll::PasoDialogoAcceso() {
    frmAccesoCampos campos;
    campos.TxtDbName = gDbName;
    campos.TxtServidor = gServidor;
    campos.TxtUserId = gUsuario;
    campos.TxtUserPassword = gCnn.Password().Lend().ToQString();
    campos.CboPlataformaDB = 0;
    std::unique_ptr<QWidget> form = Fabrica() ? Fabrica()(campos) : nullptr;
    std::function<int()> run;
    // Without a factory, or with a form that is not a QDialog, run stays empty and ShowModal gets
    // no function to execute.
    if (auto* dialog = qobject_cast<QDialog*>(form.get())) run = [dialog] { return dialog->exec(); };
    ui::Op().ShowModal(QStringLiteral("frmAcceso"), form.get(), run);
    // The parameters change only on acceptance; after a cancel they keep their former values and
    // just gOpenFlag drops.
    if (campos.Aceptar) {
        gOpenFlag = true;
        gDbName = campos.TxtDbName;
        gServidor = campos.TxtServidor;
        gUsuario = campos.TxtUserId;
        gCnn.Password().Set(campos.TxtUserPassword);
        if (campos.CboPlataformaDB != 0) {
            gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
            // The mark is added once: srv becomes #srv, while #srv stays as it is.
            if (!gServidor.contains(QLatin1Char('#'))) gServidor = QLatin1Char('#') + gServidor;
        } else {
            gProveedor = pSQLOLEDB();
        }
    } else {
        gOpenFlag = false;
    }
    // The typed password is wiped on both paths, and only after Password().Set has received it.
    secrets::Wipe(campos.TxtUserPassword);
    form.reset();
    return gOpenFlag;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    // Lets the handler close an already open connection once; a second adErrObjectOpen ends the
    // attempt instead of looping.
    bool reabrioAbierta = false;
    gOpenFlag = true;
    if (gProveedor.isEmpty()) gProveedor = QStringLiteral("SQLOLEDB");

    QString baseDeTexto;
    if (ConnString.trimmed().isEmpty()) {
        gConnString = ArmaConexion();
    } else {
        gConnString = ConnString;
        // Keeps the database named in the caller's text for when gDbName is blank.
        // "Server=S;Database=Ventas;UId=u;" gives the item "Database=Ventas" and so "Ventas"; an
        // item with no closing semicolon leaves baseDeTexto empty.
        const int at = ConnString.indexOf(QStringLiteral("Database"), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            const int end = ConnString.indexOf(QLatin1Char(';'), at);
            if (end >= 0) {
                const QString item = ConnString.mid(at, end - at);
                baseDeTexto = item.mid(item.indexOf(QLatin1Char('=')) + 1).trimmed();
            }
        }
    }
    if (PideParametrosSQL) {
        // Closing the dialog leaves before anything is opened, with gOpenFlag already false. On
        // acceptance the text is built again from the parameters, which also replaces a ConnString
        // given by the caller.
        if (!PasoDialogoAcceso()) return;
        gConnString = ArmaConexion();
    }

    // Captures by reference, so a retried step opens with the gConnString rebuilt here. With
    // MuestraError false no box is shown: the outcome is just gOpenFlag.
    auto onError = [&](const vb::VbError& e) -> int {
        if (!MuestraError) {
            if (e.Number == adErrObjectOpen && !reabrioAbierta) {
                reabrioAbierta = true;
                gCnn.Close();
                return vb::TrapRetry;
            }
            gOpenFlag = false;
            return vb::TrapAbort;
        }
        ado::Errors& errors = gCnn.ErrorsList();
        if (AvisaDiscoSinEscritura(errors)) {
            gOpenFlag = false;
            return vb::TrapAbort;
        }
        if (errors.Count() > 0) {
            const ado::Error& first = errors.Item(0);
            const QString cr = QStringLiteral("\r");
            const QString text = QStringLiteral(" Estado de Sql: ") + first.SQLState + cr +
                                 QStringLiteral("Numero de Error: ") + QString::number(first.Number) + cr +
                                 QStringLiteral("Descripcion: ") + first.Description + cr +
                                 QStringLiteral("Codigo Nativo: ") + QString::number(first.NativeError) + cr +
                                 QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
            const int answer = ui::MsgBox(text, ui::vbYesNo | ui::vbCritical,
                                          QStringLiteral(" Error de Conexion a Base de Datos"));
            if (answer == ui::vbYes) {
                errors.Clear();
                // A cancelled dialog has already lowered gOpenFlag, so aborting is enough.
                if (!PasoDialogoAcceso()) return vb::TrapAbort;
                gConnString = ArmaConexion();
                return vb::TrapRetry;
            }
            gOpenFlag = false;
            return vb::TrapAbort;
        }
        if (e.Number == adErrObjectOpen && !reabrioAbierta) {
            reabrioAbierta = true;
            gCnn.Close();
            return vb::TrapRetry;
        }
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbOKOnly, QCoreApplication::applicationName());
        gOpenFlag = false;
        return vb::TrapAbort;
    };

    vb::RunTrapped(
        {
            [&] {
                gCnn.CursorLocation = static_cast<int>(lCursor);
                // An open connection is reported as ADO's own error, which sends control to
                // onError; it can close the connection and have this step run again.
                if (gCnn.State() != ado::adStateClosed)
                    throw vb::VbError(adErrObjectOpen,
                                      QStringLiteral("No se permite realizar la operación si el objeto está abierto."),
                                      QStringLiteral("ADODB.Connection"));
                gCnn.Open(gConnString, QString(), QString());
            },
            [&] {
                if (!ValidaAdmin) {
                    gEsAdmin = true;
                } else if (!gDbName.trimmed().isEmpty()) {
                    // Set before the lookup so that ExisteTablaDB and DatoUsuario work on the
                    // chosen database.
                    gCnn.DefaultDatabase = gDbName;
                    if (ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) {
                        if (!MuestraError) {
                            gEsAdmin = true;
                        } else {
                            const QString flag = DatoUsuario(gUsuario, QStringLiteral("Administrador"));
                            // A yes/no column reads as the regional "true" text rather than 1.
                            gEsAdmin = vb::Val(flag) == 1 || flag == vb::CStr(vb::Variant(true));
                        }
                    }
                } else if (!baseDeTexto.isEmpty()) {
                    gCnn.DefaultDatabase = baseDeTexto;
                }
            },
            [&] {
                if (!gDbName.trimmed().isEmpty()) {
                    QString aux;
                    // Cfg gives a single blank for a key without a row, so a missing setting means
                    // false. With a blank gDbName this step leaves the flag as it was.
                    mConfidencialidad =
                        Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"), aux).compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
                }
            },
        },
        onError);
}

bool DB_Dll::ReintentaConectar() {
    // Tells the handler which step failed, as the same error is harmless in one step and final in
    // another.
    int paso = 0;
    auto onError = [&](const vb::VbError& e) -> int {
        // Closing a connection that is already closed leaves it as the next step needs it, so the
        // sequence goes on.
        if (paso == 3 && e.Number == ado::adErrObjectClosed) return vb::TrapIgnore;
        gOpenFlag = false;
        // A plain failure to open ends without a box here; AvisaConexionPerdida, which gets here
        // through VuelveAConectar, shows its own.
        if (e.Number == ado::E_FAIL) return vb::TrapAbort;
        return dbdll::DialogoError(*this, e, QStringLiteral("AbrirRecordset"));
    };
    // gOpenFlag drops first and rises only in the last step, so an abort in between answers false.
    // The short CommandTimeout stays set afterwards; VuelveAConectar puts the former one back.
    vb::RunTrapped(
        {
            [&] { paso = 1; gOpenFlag = false; },
            [&] { paso = 2; gCnn.CommandTimeout = 5; },
            [&] { paso = 3; gCnn.Close(); },
            [&] {
                paso = 4;
                const QString text = gCnn.ConnectionString;
                gCnn.Open(text, QString(), QString());
            },
            [&] { paso = 5; gOpenFlag = true; },
        },
        onError);
    return gOpenFlag;
}
