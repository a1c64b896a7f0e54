// The small services that read the main database: the mail footer with the company name, the
// central-administrator and withholding-agent tests and the customs data of a stock lot.
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace ModGlobal {

// Each piece of the page is its own trapped step, so the answer given for a failure applies to
// that one step: it is retried, skipped, or the whole page is given up.
void ArmaPieMailHtml(QString& Ruta) {
    const QString ruta = TempFolder() + QStringLiteral("PiePag.htm");
    QFile file(ruta);
    QString nombre;
    const auto writeLine = [&](const QString& linea) {
        // The length is compared in bytes after the conversion, so a write cut short by a full
        // disk also counts as a failure and raises VB error 57 (device I/O error).
        const QByteArray bytes = vb::ToCp1252(linea) + "\r\n";
        if (file.write(bytes) != bytes.size()) vb::Raise(57);
    };
    const bool completo = vb::RunTrapped(
        {
            [&] {
                // The file name is fixed, so a page left by an earlier call is emptied and written
                // again.
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) vb::Raise(75);
            },
            [&] { writeLine(QStringLiteral("<HTML>")); },
            [&] { writeLine(QStringLiteral("<HEAD>")); },
            [&] { writeLine(QStringLiteral("</HEAD>")); },
            [&] { writeLine(QStringLiteral("<BODY>")); },
            [&] { writeLine(QStringLiteral("<BR>")); },
            [&] {
                // The name is kept outside the steps because the next step writes it; if this read
                // is skipped after an error, the line goes out with an empty name.
                QString aux;
                nombre = Cfg(QStringLiteral("NOMBRE"), aux);
            },
            [&] { writeLine(QStringLiteral("<B>") + nombre + QStringLiteral("</B><BR>")); },
            [&] { writeLine(QStringLiteral("<BR>")); },
            [&] { writeLine(QStringLiteral("<BR>")); },
            [&] { writeLine(QStringLiteral("</BODY>")); },
            [&] { writeLine(QStringLiteral("</HTML>")); },
            [&] { file.close(); },
        },
        [](const vb::VbError& e) {
            const int answer = ProcesaError(e, std::nullopt, QStringLiteral("ArmaPieMailHtml"));
            // An answer other than retry or ignore ends the page, so an unexpected value cannot
            // let it go on half written.
            return answer == vb::TrapRetry || answer == vb::TrapIgnore ? answer : vb::TrapAbort;
        });
    if (completo) Ruta = ruta;
}

bool EsAdministradorCentral(const QString& Usuario) {
    const QString valor = vb::Trim(gDB->DatoUsuario(Usuario, QStringLiteral("ADMINCENTRAL")));
    // VB's CBool refuses an empty text with a type mismatch, so a blank must be answered before
    // the conversion.
    if (valor.isEmpty()) return false;
    return vb::CBool(vb::Variant(valor));
}

bool EsAgenteRetPerc() {
    if (!CfgEsSI(QStringLiteral("AGENTEDERETENCION"))) return false;
    const DB_Dll::TablaConfiguracion* tabla = TablaCfg();
    // With no settings table at hand no unit key can be looked up, and the general setting alone
    // decides.
    if (!tabla) return true;
    // The rows of CLAVE LIKE 'AGENTE_RETPERC_UN_%' (each "_" any one character) AND VALOR = 'SI'.
    static const QRegularExpression porUnidad(QStringLiteral("^AGENTE.RETPERC.UN."),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString propia = QStringLiteral("AGENTE_RETPERC_UN_") + vb::Trim(gUNegocio);
    bool alguna = false;
    bool resultado = false;
    for (const DB_Dll::FilaConfiguracion& f : tabla->Filas) {
        // A unit key with another value than "SI" counts as absent: it neither grants its unit nor
        // restricts the others.
        if (!porUnidad.match(f.Clave).hasMatch() || !EsSI(vb::RTrim(f.Valor))) continue;
        alguna = true;
        if (vb::Trim(f.Clave).compare(propia, Qt::CaseInsensitive) == 0 && EsSI(f.Valor)) {
            resultado = true;
            break;
        }
    }
    // If only unit 02 has a key with "SI", unit 02 gets true and unit 01 false; with no such key
    // both get true.
    return !alguna || resultado;
}

void ObtieneDatosDespacho(const QString& NroLote, QString& ControladoPor, QString& IdOrigen) {
    DB_Dll& db = *gDB;
    QString sql = QStringLiteral(" select * from stk_despachos where ltrim(rtrim(NroLote)) = '") +
                  Apostrofos(vb::Trim(NroLote)) + QLatin1Char('\'');
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        const UtilTexto util;
        const QString controlador = vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("ControladoPor")).Value));
        if (!controlador.isEmpty()) ControladoPor = controlador;
        // The origin depends on the description and not on its own content: with a description
        // present, a blank IdOrigen still replaces the caller's value.
        if (!vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value)).isEmpty())
            IdOrigen = vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("IdOrigen")).Value));
    }
    db.CierraRecordset(rs);
}

}  // namespace ModGlobal
