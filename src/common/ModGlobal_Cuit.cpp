// Description forms and the check-digit rule of CUIT and CUIL numbers.
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "platform/vb/Strings.h"
#include <QStringList>

namespace ModGlobal {

namespace {

bool IsOneOf(const QString& descripcion, const QStringList& forms) {
    return forms.contains(vb::Trim(descripcion), Qt::CaseInsensitive);
}

}  // namespace

bool IsCuitDescription(const QString& descripcion) {
    return IsOneOf(descripcion, {"CUIT.", "CUIT", "C.U.I.T.", "C.U.I.T"});
}

bool IsCuilDescription(const QString& descripcion) {
    return IsOneOf(descripcion, {"CUIL.", "CUIL", "C.U.I.L.", "C.U.I.L"});
}

QString DigitosDe(const QString& Numero) {
    QString digitos;
    digitos.reserve(Numero.size());
    for (const QChar c : Numero)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    return digitos;
}

bool CuitCheckPasses(const QString& Numero) {
    static const QString kPesos = QStringLiteral("54327654321");
    const UtilTexto util;
    const QString limpio = vb::Trim(util.QuitaCaracteres(util.QuitaCaracteres(Numero, "-", "/", "."), " "));
    int suma = 0;
    int usados = 0;
    for (const QChar c : limpio) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        const int peso = usados < kPesos.size() ? kPesos.at(usados).digitValue() : 0;
        suma += (c.unicode() - '0') * peso;
        ++usados;
    }
    const int largo = static_cast<int>(limpio.size());
    return largo >= 11 && largo <= 13 && suma % 11 == 0;
}

QString ObtieneCodigoCuit() {
    DB_Dll& db = *gDB;
    QString sql = QStringLiteral("SELECT * FROM TA_TIPODOCUMENTO");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    QString codigo;
    const UtilTexto util;
    while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        if (IsCuitDescription(util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value))) {
            codigo = vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value));
            break;
        }
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    return codigo;
}

bool EsCuit(const QString& TipoDoc) {
    const QString descripcion = gDB->DatosTabla(QStringLiteral("TA_TIPODOCUMENTO"), TipoDoc,
                                                QStringLiteral("Descripcion"), QStringLiteral("Codigo"));
    return IsCuitDescription(descripcion) || IsCuilDescription(descripcion);
}

bool ValidaCuit(const QString& Numero, const QString& TipoDoc) {
    if (!EsCuit(TipoDoc)) return true;
    return CuitCheckPasses(Numero);
}

}  // namespace ModGlobal
