// The journal of the CAE requests: each entry a small JSON file, written through a temporary file
// renamed in place and flushed (the file and then its folder), so that after a crash an entry is
// either whole or absent, never half written; and the recovery that completes it against the
// database and the agency.
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "einvoice/Wsfe.h"
#include "platform/db/ConnectionString.h"
#include "platform/vb/VbError.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace ModFacturacionElectronica {

// These texts are stored in the entry files and compared again by DeJson, which rejects any other
// state. Changing one turns the entries already on disk into unreadable ones.
const QString kPendienteSolicitado = QStringLiteral("SOLICITADO");
const QString kPendienteOtorgado = QStringLiteral("OTORGADO");

namespace {

// One file per point of sale, agency type and number: a request made again for the same number
// replaces its entry.
QString Nombre(const PendienteCAE& e) {
    // The padding makes name order follow number order, which LeePendientes relies on when it
    // sorts by name. Point of sale 5, type 6 and number 123 give 00005-006-00000123.json; a longer
    // number is widened, not cut.
    return QStringLiteral("%1-%2-%3.json")
        .arg(e.PtoVta, 5, 10, QLatin1Char('0'))
        .arg(e.CbteTipo, 3, 10, QLatin1Char('0'))
        .arg(e.CbteNro, 8, 10, QLatin1Char('0'));
}
QString Archivo(const PendienteCAE& e) { return CarpetaPendientes() + QLatin1Char('/') + Nombre(e); }

// The set holds file names, not entries, so a mark still matches after the entry changes state or
// amount. It lives in memory and starts empty with each run.
QSet<QString>& Sesion() {
    static QSet<QString> s;
    return s;
}

// Flushes the directory itself, since the names created, renamed or removed in it belong to the
// folder and not to the files. O_DIRECTORY makes the open fail on anything that is not a folder,
// and O_CLOEXEC keeps the descriptor out of programs started meanwhile.
bool SincronizaCarpeta(const QString& carpeta) {
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The keys must stay equal to those DeJson reads. CbteNro and DocNro go as text because a JSON
// number is commonly held as a double, exact only up to 2^53; the amount goes as text so that
// Currency::Parse reads it back without passing through a double.
QJsonObject AJson(const PendienteCAE& e) {
    return QJsonObject{
        {QStringLiteral("TC"), e.TC},
        {QStringLiteral("IdComprobante"), e.IdComprobante},
        {QStringLiteral("PtoVta"), e.PtoVta},
        {QStringLiteral("CbteTipo"), e.CbteTipo},
        {QStringLiteral("CbteNro"), QString::number(e.CbteNro)},
        {QStringLiteral("CbteFch"), e.CbteFch},
        {QStringLiteral("ImpTotal"), e.ImpTotal.ToString()},
        {QStringLiteral("DocTipo"), e.DocTipo},
        {QStringLiteral("DocNro"), QString::number(e.DocNro)},
        {QStringLiteral("Estado"), e.Estado},
        {QStringLiteral("CAE"), e.CAE},
        {QStringLiteral("CAEFchVto"), e.CAEFchVto},
        {QStringLiteral("Observaciones"), e.Observaciones},
    };
}

// The entry of a file's text; false with the reason when it is not a whole one.
bool DeJson(const QByteArray& texto, PendienteCAE& e, QString& motivo) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &error);
    if (!doc.isObject()) {
        // A text that parses but holds an array gives no parse error, so it needs a reason of its
        // own.
        motivo = error.error == QJsonParseError::NoError ? QStringLiteral("no es un objeto") : error.errorString();
        return false;
    }
    const QJsonObject o = doc.object();
    // DocTipo, DocNro, CAE, CAEFchVto and Observaciones are not required here: a missing one reads
    // as zero or as an empty text.
    for (const char* campo : {"TC", "IdComprobante", "PtoVta", "CbteTipo", "CbteNro", "CbteFch", "ImpTotal", "Estado"}) {
        if (!o.contains(QLatin1String(campo))) {
            motivo = QStringLiteral("falta ") + QLatin1String(campo);
            return false;
        }
    }
    // docOk starts true because an empty DocNro skips the conversion and counts as 0. nroOk starts
    // false, since CbteNro must convert; one written as a bare JSON number reads as an empty text
    // and is rejected.
    bool nroOk = false, docOk = true;
    e.TC = o.value(QStringLiteral("TC")).toString();
    e.IdComprobante = o.value(QStringLiteral("IdComprobante")).toString();
    e.PtoVta = o.value(QStringLiteral("PtoVta")).toInt();
    e.CbteTipo = static_cast<int16_t>(o.value(QStringLiteral("CbteTipo")).toInt());
    e.CbteNro = o.value(QStringLiteral("CbteNro")).toString().toLongLong(&nroOk);
    e.CbteFch = o.value(QStringLiteral("CbteFch")).toString();
    e.DocTipo = static_cast<int16_t>(o.value(QStringLiteral("DocTipo")).toInt());
    const QString documento = o.value(QStringLiteral("DocNro")).toString();
    e.DocNro = documento.isEmpty() ? 0 : documento.toLongLong(&docOk);
    e.Estado = o.value(QStringLiteral("Estado")).toString();
    e.CAE = o.value(QStringLiteral("CAE")).toString();
    e.CAEFchVto = o.value(QStringLiteral("CAEFchVto")).toString();
    e.Observaciones = o.value(QStringLiteral("Observaciones")).toString();
    // Whatever Parse throws becomes a reason, so one bad amount does not stop LeePendientes from
    // reading the other files.
    try {
        e.ImpTotal = vb::Currency::Parse(o.value(QStringLiteral("ImpTotal")).toString());
    } catch (...) {
        motivo = QStringLiteral("importe no válido");
        return false;
    }
    if (!nroOk || !docOk || e.PtoVta <= 0 || e.CbteTipo <= 0) {
        motivo = QStringLiteral("número, punto de venta o tipo no válidos");
        return false;
    }
    if (e.Estado != kPendienteSolicitado && e.Estado != kPendienteOtorgado) {
        motivo = QStringLiteral("estado desconocido ") + e.Estado;
        return false;
    }
    // RecuperaPendientes does not ask the agency about a granted entry, so one without its CAE
    // would reach the database with that column blank.
    if (e.Estado == kPendienteOtorgado && e.CAE.trimmed().isEmpty()) {
        motivo = QStringLiteral("otorgado sin CAE");
        return false;
    }
    return true;
}

// A yyyymmdd date as an SQL literal; NULL when it is not one.
QString FechaSQL(const QString& aaaammdd) {
    // An invalid QTime beside a valid date gives midnight. An empty text or a month 13 gives NULL
    // without quotes, which the INSERT takes as it is.
    const QDate d = QDate::fromString(aaaammdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? ModGlobal::gDB->SQLValue(vb::Variant(QDateTime(d, QTime())), QStringLiteral("'"))
                       : QStringLiteral("NULL");
}

QString Clave(const PendienteCAE& e) {
    // TC is trimmed and passed through Rellena with width 4 exactly as in SentenciasCAE, so that
    // the search finds the row that the INSERT wrote.
    return QStringLiteral("TC = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(e.TC.trimmed(), 4)) +
           QStringLiteral(" AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(e.IdComprobante);
}

// Whether a row answers the count of this query (a failed read answers nothing).
std::optional<bool> Existe(const QString& tabla, const PendienteCAE& e) {
    // The caller has to tell "no row" from "not known": taking a failed read for "no row" could
    // store the same CAE twice or report a stored voucher as missing.
    try {
        ado::RecordsetPtr rs =
            ModGlobal::gDB->gCnn.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE ") + Clave(e));
        return !rs->EOF_() && rs->Fields(0).Value.toInt() > 0;
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// Runs statements on the main connection; empty, or the first error's text.
QString Ejecuta(const QString& sql, int32_t* nativo = nullptr) {
    ado::Connection& cnn = ModGlobal::gDB->gCnn;
    // The list belongs to the shared connection, so errors left by earlier statements are cleared
    // first; otherwise they would be taken for errors of this one.
    cnn.ErrorsList().Clear();
    QString error;
    try {
        cnn.Execute(sql);
    } catch (const vb::VbError& e) {
        error = e.Description;
        if (nativo) *nativo = static_cast<int32_t>(e.Number);
    }
    // An error in the list counts even when Execute did not throw, and its text and native number
    // replace those of the exception. On success *nativo is left untouched.
    if (cnn.ErrorsList().Count() > 0) {
        error = cnn.ErrorsList().Item(0).Description;
        if (nativo) *nativo = static_cast<int32_t>(cnn.ErrorsList().Item(0).NativeError);
    }
    cnn.ErrorsList().Clear();
    return error;
}

// Minimum widths for the messages: point of sale 5 and number 123 read 0005-00000123. A point of
// sale of five digits is shown whole.
QString Cuatro(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
QString Ocho(int64_t n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

}  // namespace

QString CarpetaPendientes() { return ado::DataFolder() + QStringLiteral("/FacturaElectronica/pendientes"); }

// The entry takes the first number of the request, CbteDesde, as its own. The CAE, its due date
// and the observations stay empty until MarcaOtorgado fills them.
PendienteCAE PendienteDe(const einvoice::SolicitudCAE& s) {
    PendienteCAE e;
    e.TC = s.TC;
    e.IdComprobante = s.IdComprobante;
    e.PtoVta = s.PtoVta;
    e.CbteTipo = s.CbteTipo;
    e.CbteNro = s.CbteDesde;
    e.CbteFch = s.CbteFch;
    e.ImpTotal = s.ImpTotal;
    e.DocTipo = s.DocTipo;
    e.DocNro = s.DocNro;
    e.Estado = kPendienteSolicitado;
    return e;
}

// Each failure before the commit leaves the earlier entry of that number as it was, because a
// QSaveFile destroyed without a commit discards its temporary file. A false from the folder flush
// comes after the rename, so then the new entry may already be in place.
bool GrabaPendiente(const PendienteCAE& entrada, QString* error) {
    const QString carpeta = CarpetaPendientes();
    const QString ruta = Archivo(entrada);
    const auto falla = [&](const QString& por) {
        if (error) *error = QStringLiteral("No se pudo registrar la solicitud del CAE en %1: %2").arg(ruta, por);
        return false;
    };
    if (!QDir().mkpath(carpeta)) return falla(QStringLiteral("no se puede crear la carpeta"));
    QSaveFile f(ruta);
    const QByteArray texto = QJsonDocument(AJson(entrada)).toJson(QJsonDocument::Indented);
    // A short write counts as a failure, which keeps a truncated text from being committed.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) return falla(f.errorString());
    // The commit syncs the file's data to disk (fdatasync) before it renames it into place.
    if (!f.commit()) return falla(f.errorString());
    // The rename is on disk only once the folder is.
    if (!SincronizaCarpeta(carpeta)) return falla(QStringLiteral("no se pudo asentar la carpeta en el disco"));
    return true;
}

// The caller's entry is changed before the file is written, so it carries the CAE even when this
// answers false. RecuperaPendientes builds its statements from that copy.
bool MarcaOtorgado(PendienteCAE& entrada, const QString& CAE, const QString& Vencimiento,
                   const QString& Observaciones, QString* error) {
    entrada.Estado = kPendienteOtorgado;
    entrada.CAE = CAE;
    entrada.CAEFchVto = Vencimiento;
    entrada.Observaciones = Observaciones;
    return GrabaPendiente(entrada, error);
}

// A missing file counts as deleted. The result of the folder flush is not reported: a deletion
// lost in a crash brings the entry back, and the next recovery examines it again.
bool BorraPendiente(const PendienteCAE& entrada, QString* error) {
    const QString ruta = Archivo(entrada);
    QFile f(ruta);
    if (f.exists() && !f.remove()) {
        if (error) *error = QStringLiteral("No se pudo borrar %1: %2").arg(ruta, f.errorString());
        return false;
    }
    SincronizaCarpeta(CarpetaPendientes());
    return true;
}

bool HayPendientes() {
    // Looks at names alone, without opening the files, so an unreadable entry counts too.
    return !QDir(CarpetaPendientes()).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty();
}

void AnotaDeEstaSesion(const PendienteCAE& e) { Sesion().insert(Nombre(e)); }
void QuitaDeEstaSesion(const PendienteCAE& e) { Sesion().remove(Nombre(e)); }
bool DeEstaSesion(const PendienteCAE& e) { return Sesion().contains(Nombre(e)); }
void OlvidaSesion() { Sesion().clear(); }

// Builds one batch of two statements parted by a carriage return. MAX without GROUP BY answers one
// row even on an empty table, so the INSERT adds exactly one, with IDREQUERIMIENTO 1 in that case
// and 42 when the highest is 41. The UPDATE matches nothing when the voucher is not stored.
QString SentenciasCAE(const PendienteCAE& e, bool SinComprobante) {
    const QString tc = ModGlobal::LiteralSQL(UtilTexto().Rellena(e.TC.trimmed(), 4));
    return QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, FECHA_CPTE, IDREQUERIMIENTO, "
                          "VENCIMIENTO_CAE, TIPO_AFIP, PUNTO_VENTA, NUMERO_AFIP, RESULTADO, OBSERVACIONES, IMPORTE, "
                          "SIN_COMPROBANTE, FECHAHORA_GRABACION) SELECT ") +
           tc + QStringLiteral(", ") + ModGlobal::LiteralSQL(e.IdComprobante) + QStringLiteral(", ") +
           ModGlobal::LiteralSQL(e.CAE.trimmed()) + QStringLiteral(", ") + FechaSQL(e.CbteFch) +
           QStringLiteral(", ISNULL(MAX(IDREQUERIMIENTO), 0) + 1, ") + FechaSQL(e.CAEFchVto) + QStringLiteral(", ") +
           QString::number(e.CbteTipo) + QStringLiteral(", ") + QString::number(e.PtoVta) + QStringLiteral(", ") +
           QString::number(e.CbteNro) + QStringLiteral(", 'A', ") + ModGlobal::LiteralSQL(e.Observaciones.left(1000)) +
           QStringLiteral(", ") + e.ImpTotal.ToString() + QStringLiteral(", ") +
           (SinComprobante ? QStringLiteral("1") : QStringLiteral("0")) +
           QStringLiteral(", getDate() FROM V_MV_CPTE_ELECTRONICOS") + QStringLiteral("\r") +
           QStringLiteral("UPDATE V_MV_CPTE SET CodCpteAfip = ") + QString::number(e.CbteTipo) +
           QStringLiteral(" WHERE TC = ") + tc + QStringLiteral(" AND IDCOMPROBANTE = ") +
           ModGlobal::LiteralSQL(e.IdComprobante);
}

// Each entry goes through the same steps: is its row there, did the agency authorise it, is the
// voucher stored, write the row, delete the file. A step that gets no answer leaves the file for
// the next run, and the file goes last so that a stop halfway loses nothing.
QStringList RecuperaPendientes() {
    QStringList lineas;
    const auto linea = [&](const QString& texto) {
        lineas << texto;
        FrmDisplayFacturacionElectronica::Agrega(texto);
    };
    const Pendientes p = LeePendientes();
    // Unreadable files are reported and left on disk, so they appear again on each run until
    // someone removes or mends them.
    for (const QString& danada : p.danadas)
        linea(QStringLiteral("Registro de CAE ilegible (revíselo a mano): ") + danada);
    if (p.entradas.empty()) return lineas;
    const einvoice::ConfiguracionFE cfg = einvoice::ConfiguracionFE::Lee();
    // A copy, because the agency's answer changes the amount, state and CAE below.
    for (PendienteCAE e : p.entradas) {
        const QString tipo = e.TC.trimmed() + QLatin1Char(' ') + e.IdComprobante.mid(12, 1);
        const QString cpte = tipo + QLatin1Char(' ') + Cuatro(e.PtoVta) + QLatin1Char('-') + Ocho(e.CbteNro);
        const std::optional<bool> conFila = Existe(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), e);
        if (!conFila) continue;   // the database does not answer: next time
        // This test comes before the rest because a run may have stopped between storing the row
        // and deleting the file; without it the row would be inserted again.
        if (*conFila) {
            BorraPendiente(e, nullptr);
            QuitaDeEstaSesion(e);
            continue;
        }
        if (e.Estado == kPendienteSolicitado) {
            const einvoice::wsfe::ConsultaCpte c =
                einvoice::wsfe::FECompConsultar(cfg, e.CbteTipo, e.CbteNro, e.PtoVta);
            // The agency knows no such voucher, so there is no CAE to keep and the entry can go.
            if (c.estado == einvoice::wsfe::ConsultaCpte::Estado::NoExiste) {
                BorraPendiente(e, nullptr);
                QuitaDeEstaSesion(e);
                continue;
            }
            if (c.estado == einvoice::wsfe::ConsultaCpte::Estado::SinRespuesta) {
                linea(QStringLiteral("No se pudo saber si AFIP autorizó ") + cpte + QStringLiteral(" (") + c.motivo +
                      QStringLiteral("): se consultará de nuevo."));
                continue;
            }
            // Authorised: the agency's CAE and amount are what the record keeps.
            if (c.impTotal != vb::Currency()) e.ImpTotal = c.impTotal;
            // Once this is on disk, a later run skips the query and starts from the CAE, even if
            // the database fails below.
            MarcaOtorgado(e, c.cae, c.caeFchVto, e.Observaciones, nullptr);
        }
        const std::optional<bool> grabado = Existe(QStringLiteral("V_MV_CPTE"), e);
        if (!grabado) continue;
        // The file and its session mark both stay, so the CAE remains available to that voucher.
        // In a later run the mark is gone and the entry is completed as one without a voucher.
        if (!*grabado && DeEstaSesion(e)) continue;   // the voucher on screen may be saved again with it
        const QString error = Ejecuta(SentenciasCAE(e, !*grabado));
        if (!error.isEmpty()) {
            linea(QStringLiteral("No se pudo registrar el CAE de ") + cpte + QStringLiteral(": ") + error);
            continue;
        }
        if (!*grabado) {
            const QString texto = QStringLiteral("AFIP autorizó ") + cpte + QStringLiteral(" (CAE ") + e.CAE.trimmed() + QStringLiteral(", importe ") +
                                  e.ImpTotal.ToString() +
                                  QStringLiteral(") pero el comprobante no está grabado: regístrelo o anúlelo con una "
                                                 "nota de crédito.");
            QString proceso = ModGlobal::NombreEjecutable();
            // Leaves the statements and the message in the error record; the connection's list is
            // then cleared so that nothing from that call lingers for later readers.
            ModGlobal::RegistraErrorBD(SentenciasCAE(e, true), proceso, 0, texto);
            ModGlobal::gDB->gCnn.ErrorsList().Clear();
            linea(texto);
            // The next voucher does not propose the number again.
            try {
                // Number 123 authorised makes 124 the next one. A failure here is reported but
                // does not keep the entry, because its row is already stored.
                AdelantaTalonario(e.TC.trimmed(), e.IdComprobante.mid(12, 1), e.PtoVta, e.CbteNro + 1);
            } catch (const vb::VbError& error) {
                linea(QStringLiteral("No se pudo adelantar el talonario de ") + tipo + QStringLiteral(": ") + error.Description);
            }
        }
        // Reached only when the row has been stored without error.
        BorraPendiente(e, nullptr);
        QuitaDeEstaSesion(e);
    }
    return lineas;
}

Pendientes LeePendientes() {
    Pendientes p;
    const QDir dir(CarpetaPendientes());
    // Sorting by the padded names gives the order point of sale, type, number.
    for (const QString& nombre : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        // Declared anew for each file, since DeJson may fill part of it before it rejects the
        // text.
        PendienteCAE e;
        QString motivo;
        if (!f.open(QIODevice::ReadOnly)) motivo = f.errorString();
        else if (DeJson(f.readAll(), e, motivo)) {
            p.entradas.push_back(e);
            continue;
        }
        p.danadas << ruta + QStringLiteral(": ") + motivo;
    }
    return p;
}

}  // namespace ModFacturacionElectronica
