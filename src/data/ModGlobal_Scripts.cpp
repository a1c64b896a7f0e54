// The transaction script runners of the main connection, the two-step batch of the procedures
// that tell their own refusals, and the explanations of failed saves. A runner's batch counts as
// saved only when it ran without a database error on an open connection and its COMMIT went
// through; every other outcome is rolled back and recorded in AUX_ERR.
#include "data/ModGlobal_Scripts.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Errores.h"
#include "common/UtilTexto.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <functional>
#include <optional>

namespace ModGlobal {

namespace {

const QString kTituloAviso = QStringLiteral("Aviso al Operador!");

// What SQL Server reports when the connection went away under a statement.
constexpr int32_t kConexionPerdida = 3709;

QString ErrorLine(const ado::Error& e) {
    return QString::number(e.NativeError) + QStringLiteral(" : ") + e.Description + vb::vbCrLf;
}

// Sends one text through the main object's statement runner; errors stay in the error list.
void Send(QString& texto) { gDB->EjecutaConsultaSQL(texto); }

// The error routine's answer as a step answer: retry and ignore as given, anything else leaves.
int TrapAnswer(const vb::VbError& e, const QString& rutina) {
    const int r = ProcesaError(e, std::nullopt, rutina);
    return r == vb::TrapRetry || r == vb::TrapIgnore ? r : static_cast<int>(vb::TrapAbort);
}

// The failure the connection's error list leaves after a statement, if any. A closed connection
// leaves the list empty: that is a failure too (the statement never ran).
struct Failure {
    int32_t nativo = 0;
    QString primera;       // the first error's description
    QStringList lineas;    // one line per error
};
std::optional<Failure> ReadFailure() {
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    Failure f;
    if (errores.Count() > 0) {
        f.nativo = static_cast<int32_t>(errores.Item(0).NativeError);
        f.primera = errores.Item(0).Description;
        for (const ado::Error& e : errores) f.lineas << ErrorLine(e);
        return f;
    }
    if (gDB->gCnn.State() != ado::adStateOpen) {
        f.nativo = kConexionPerdida;
        f.primera = QStringLiteral("La conexion con la base de datos esta cerrada; no se grabo nada.");
        f.lineas << QString::number(f.nativo) + QStringLiteral(" : ") + f.primera + vb::vbCrLf;
        return f;
    }
    return std::nullopt;
}

// The lines of an error text: one error gives its line; more give all but the last.
QString ErrorText(const QStringList& lineas) {
    if (lineas.size() <= 1) return lineas.join(QString());
    return lineas.mid(0, lineas.size() - 1).join(QString());
}

// How a runner reports and what it hands back to its caller.
struct ScriptOptions {
    QString rutina;                  // the error routine's name for the runner
    bool soloPrimera = false;        // the error text holds the first error's line only
    bool aceptaDuplicado = false;    // 2627 is not shown
    bool aceptaReferencia = false;   // 547 is not shown
    bool mostrar = true;
    std::function<void(const QString&)> enviado;   // told every text as it is sent
};

// Sends the batch (opened by its own BEGIN TRANSACTION), then COMMIT, or ROLLBACK with the
// AUX_ERR row and the box when the batch or the commit failed or the connection was lost.
void RunScript(const QString& batch, const ScriptOptions& o, bool& Fallo, int32_t& ErrorNativo, QString& TextoError) {
    int32_t nativo = 0;
    QString mostrado;
    bool abierta = false;   // BEGIN sent, no closing statement yet
    std::optional<Failure> falla;

    const auto send = [&](const QString& texto) {
        QString sql = texto;
        if (o.enviado) o.enviado(texto);
        Send(sql);
    };
    const auto takeFailure = [&](const Failure& f) {
        Fallo = true;
        nativo = f.nativo;
        TextoError = o.soloPrimera ? f.lineas.value(0) : ErrorText(f.lineas);
        mostrado = TextoError;
        if ((o.aceptaDuplicado && nativo == 2627) || (o.aceptaReferencia && nativo == 547)) {
            TextoError = f.primera;
            mostrado.clear();
        }
    };
    const auto undo = [&] {
        send(QStringLiteral("ROLLBACK TRANSACTION"));
        abierta = false;
        QString proceso = NombreEjecutable();
        RegistraErrorBD(batch, proceso, nativo, mostrado);
        if (!vb::Trim(mostrado).isEmpty() && o.mostrar) ui::MsgBox(mostrado, ui::vbCritical, kTituloAviso);
        gDB->gCnn.ErrorsList().Clear();
    };

    const bool completo = vb::RunTrapped(
        {
            [&] {
                gDB->gCnn.ErrorsList().Clear();
                send(batch);
                abierta = true;
                ErrorNativo = 0;
            },
            [&] {
                falla = ReadFailure();
                if (falla) takeFailure(*falla);
            },
            [&] {
                if (Fallo) {
                    undo();
                    return;
                }
                send(QStringLiteral("COMMIT TRANSACTION"));
                abierta = false;
                // A commit the server refused leaves the work undone: never report it as saved.
                falla = ReadFailure();
                if (falla) {
                    takeFailure(*falla);
                    undo();
                }
            },
        },
        [&](const vb::VbError& e) { return TrapAnswer(e, o.rutina); });
    if (!completo && abierta) {
        // Left by the error routine half-way: the batch is neither saved nor kept open.
        send(QStringLiteral("ROLLBACK TRANSACTION"));
        Fallo = true;
    }
    ErrorNativo = nativo;
}

}  // namespace

void GActualizarDatoScript(QStringList& Sentencias, bool& Fallo, int32_t& ErrorNativo, bool AceptaDuplicado,
                           bool AceptaReferencia, QString& Script, QString& TextoError, bool Mostrar) {
    Fallo = false;
    QString batch = QStringLiteral("BEGIN TRANSACTION ") + vb::vbCr + vb::vbCr;
    bool alguna = false;
    for (const QString& s : Sentencias) {
        if (s.trimmed().isEmpty()) continue;
        batch += vb::vbCr + s;
        alguna = true;
    }
    if (!alguna) return;
    batch += vb::vbCr;
    Script = batch;
    ScriptOptions o;
    o.rutina = QStringLiteral("GActualizarDatoScript");
    o.aceptaDuplicado = AceptaDuplicado;
    o.aceptaReferencia = AceptaReferencia;
    o.mostrar = Mostrar;
    RunScript(batch, o, Fallo, ErrorNativo, TextoError);
}

void gActualizarDatosScript2(QString& SQL, bool& Fallo, int32_t& ErrorNativo) {
    Fallo = false;
    if (SQL.trimmed().isEmpty()) return;
    const QString batch = QStringLiteral("BEGIN TRANSACTION ") + vb::vbCr + vb::vbCr + SQL + vb::vbCr;
    ScriptOptions o;
    o.rutina = QStringLiteral("gActualizarDatosScript2");
    o.soloPrimera = true;
    o.enviado = [&SQL](const QString& texto) { SQL = texto; };
    QString texto;
    RunScript(batch, o, Fallo, ErrorNativo, texto);
}

namespace {

std::optional<LoteEnTransaccion::Rechazo> PrimerRechazo() {
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    if (errores.Count() == 0) return std::nullopt;
    return LoteEnTransaccion::Rechazo{errores.Item(0).NativeError, errores.Item(0).Description};
}

}  // namespace

void LoteEnTransaccion::Envia(const QStringList& Sentencias) {
    QString lote = QStringLiteral("BEGIN TRANSACTION") + vb::vbCrLf;
    for (const QString& s : Sentencias) lote += s + vb::vbCrLf;
    grabado_ = false;
    abierta_ = true;
    Send(lote);
    rechazo_ = PrimerRechazo();
}

void LoteEnTransaccion::Termina() {
    QString fin = rechazo_ ? QStringLiteral("ROLLBACK TRANSACTION") : QStringLiteral("COMMIT TRANSACTION");
    Send(fin);
    abierta_ = false;
    if (rechazo_) return;
    rechazo_ = PrimerRechazo();
    grabado_ = !rechazo_;
    if (rechazo_) {
        QString deshace = QStringLiteral("ROLLBACK TRANSACTION");
        Send(deshace);
    }
}

bool LoteEnTransaccion::Abandona() {
    if (!abierta_) return false;
    QString fin = QStringLiteral("ROLLBACK TRANSACTION");
    Send(fin);
    abierta_ = false;
    grabado_ = false;
    return true;
}

void CargaCamposTecnico(ado::Recordset& rs, QString& Campo, QString& Valor, bool Primero) {
    Campo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (NombreEjecutable().compare(QStringLiteral("V_TA_TECNICOS"), Qt::CaseInsensitive) == 0 &&
        Campo.compare(QStringLiteral("RutaImagen"), Qt::CaseInsensitive) == 0)
        Campo = QStringLiteral("Fotografia");
    const ado::Field& campo = rs.Fields(Campo);
    const QString texto = QStringLiteral("'");
    const QString numero = QStringLiteral("@");
    QString valor;
    QString tipo = texto;
    if (DB_Dll::ADOText(campo.Type)) {
        if (vb::Trim(Valor).isEmpty())
            valor = QStringLiteral("Null");
        else if (campo.DefinedSize < 30)
            valor = UtilTexto().Rellena(Valor, static_cast<int>(campo.DefinedSize));
        else
            valor = vb::Trim(Valor);
    } else if (DB_Dll::ADONumeric(campo.Type)) {
        valor = Valor;
        tipo = numero;
    } else if (DB_Dll::ADOBoolean(campo.Type)) {
        valor = ValorBooleano(Valor, true) ? QStringLiteral("1") : QStringLiteral("0");
    } else if (DB_Dll::ADOCurrency(campo.Type)) {
        valor = Valor;
        tipo = numero;
    } else if (DB_Dll::adodate(campo.Type) && !vb::IsDate(Valor)) {
        valor = QStringLiteral("Null");
    } else {
        valor = Valor;
    }
    AgregaCampoSQL(Campo, valor, tipo, Primero);
}

namespace {

void ConversionBox(const QString& titulo, const vb::Variant& campo) {
    const QString texto = QStringLiteral("Verifique las siguientes opciones: ") + vb::vbCrLf + vb::vbCrLf +
                          QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + vb::vbCrLf + vb::vbCrLf +
                          QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + vb::vbCrLf + vb::vbCrLf +
                          QStringLiteral("En el campo: ") + campo.toString();
    ui::MsgBox(texto, ui::vbOKOnly | ui::vbCritical, titulo);
}

}  // namespace

int16_t MuestraErrorGrabacion(const vb::VbError& Error, const vb::Variant& Campo) {
    if (Error.Number == 3421) {
        ConversionBox(QStringLiteral("Error en conversion de datos"), Campo);
        return 0;
    }
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    if (errores.Count() > 0) {
        const ado::Error primero = errores.Item(0);
        const QString descripcion = QStringLiteral("Descripcion del Error: ") + QString::number(primero.NativeError) +
                                    QStringLiteral(" - ") + primero.Description;
        bool explicado = true;
        switch (primero.NativeError) {
        case 1010:
            ConversionBox(QStringLiteral("Error en conversion de datos "), Campo);
            break;
        case 515:
            ui::MsgBox(descripcion, ui::vbOKOnly | ui::vbCritical,
                       QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
            break;
        case 2627:
            ui::MsgBox(descripcion + vb::vbCrLf + vb::vbCrLf +
                           QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e intente "
                                          "grabar nuevamente"),
                       ui::vbOKOnly | ui::vbCritical, QStringLiteral("Clave Duplicada"));
            break;
        default:
            explicado = false;
        }
        if (explicado) {
            errores.Clear();
            return 0;
        }
    }
    const int respuesta = ProcesaError(Error, std::nullopt, QStringLiteral("Actualizar Datos"));
    return respuesta == ui::vbRetry || respuesta == ui::vbIgnore || respuesta == ui::vbAbort
               ? static_cast<int16_t>(respuesta)
               : static_cast<int16_t>(0);
}

}  // namespace ModGlobal
