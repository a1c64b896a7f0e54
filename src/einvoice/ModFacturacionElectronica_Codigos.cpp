// The tax agency's code tables: voucher types by type and letter, document types by the
// program's code or the description of its document type.
#include "einvoice/ModFacturacionElectronica.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include <QHash>

namespace ModFacturacionElectronica {

int16_t ObtieneTipoCpteAFIP(const QString& TC, const QString& Letra, bool EsMiPyme) {
    static const QHash<QString, int16_t> kComunes{{"FCA", 1}, {"NDA", 2},  {"NCA", 3},  {"FCB", 6},  {"NDB", 7},
                                                  {"NCB", 8}, {"FCC", 11}, {"NDC", 12}, {"NCC", 13}};
    static const QHash<QString, int16_t> kLetraM{{"FCM", 51}, {"NDM", 52}, {"NCM", 53}};
    // Type and letter form one key, trimmed and in capitals: "fc " with "b" becomes "FCB", which
    // gives 6, or 206 for a MiPyME invoice.
    const QString clave = (TC.trimmed() + Letra.trimmed()).toUpper();
    if (const auto it = kComunes.constFind(clave); it != kComunes.cend())
        return static_cast<int16_t>(EsMiPyme ? *it + 200 : *it);
    // EsMiPyme has no effect on the M letters: "FCM" is 51 either way.
    return kLetraM.value(clave, 0);
}

// The fixed codes are tried first and need no database; only other codes have their description
// read from the table.
int16_t ObtieneTipoDocAFIP(const QString& Codigo) {
    static const QHash<QString, int16_t> kFijos{{"1", 80}, {"2", 86}, {"3", 96}, {"4", 89}, {"80", 80}};
    static const QHash<QString, int16_t> kNombres{{"CUIT", 80}, {"CUIL", 86},         {"CDI", 87}, {"LE", 89},
                                                  {"LC", 90},   {"CIEXTRANJERA", 91}, {"DNI", 96}, {"PASAPORTE", 94}};
    const QString codigo = Codigo.trimmed();
    if (const auto it = kFijos.constFind(codigo); it != kFijos.cend()) return *it;
    QString nombre = ModGlobal::gDB->DatosTabla(QStringLiteral("TA_TIPODOCUMENTO"), codigo,
                                                QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"));
    // Dots, blanks and underscores are dropped so that spellings of one name meet: "C.U.I.T."
    // becomes "CUIT" and gives 80. The names in kNombres must therefore be written without them
    // and in capitals.
    nombre.remove(QLatin1Char('.')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return kNombres.value(nombre.toUpper(), 99);
}

}  // namespace ModFacturacionElectronica
