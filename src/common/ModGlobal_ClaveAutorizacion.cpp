#include "ModGlobal_ClaveAutorizacion.h"
#include "platform/db/Secrets.h"
#include <cstdlib>
#include <vector>

namespace {

int Digito(const QString& texto, int i) {
    if (i >= texto.size() || !texto[i].isDigit()) return 0;
    return texto[i].digitValue();
}

bool CuatroDigitos(const QString& texto) {
    if (texto.size() != 4) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString Mitad(const QString& numero, const QString& constante) {
    QString mitad;
    for (int i = 0; i < 4; ++i) mitad += QString::number(std::abs(Digito(numero, i) - Digito(constante, i)));
    return mitad;
}

}  // namespace

namespace ModGlobal {

QString ClaveAutorizacion(const QString& Pin1, const QString& Pin2, const QString& Constante) {
    return Mitad(Pin2, Constante) + QStringLiteral("-") + Mitad(Pin1, Constante);
}

QStringList ConstantesPosibles(const QString& Pin1, const QString& Pin2, const QString& Clave1,
                               const QString& Clave2) {
    if (!CuatroDigitos(Pin1) || !CuatroDigitos(Pin2) || !CuatroDigitos(Clave1) || !CuatroDigitos(Clave2)) return {};
    // Clave1 is the half of Pin2 and Clave2 the half of Pin1: per position the constant's digit is
    // the PIN digit plus or minus the key digit, the same for both halves.
    QStringList constantes{QString()};
    for (int i = 0; i < 4; ++i) {
        std::vector<int> digitos;
        for (int c = 0; c <= 9; ++c)
            if (std::abs(Pin2[i].digitValue() - c) == Clave1[i].digitValue() &&
                std::abs(Pin1[i].digitValue() - c) == Clave2[i].digitValue())
                digitos.push_back(c);
        QStringList siguientes;
        for (const QString& prefijo : constantes)
            for (int d : digitos) siguientes << prefijo + QString::number(d);
        constantes = siguientes;
    }
    return constantes;
}

bool ClaveManualValida(const QString& Pin1, const QString& Pin2, const QString& Clave1, const QString& Clave2,
                       const QString& ConstanteGuardada) {
    const QString guardada = ConstanteGuardada.trimmed();
    if (!secrets::IsPasswordHash(guardada)) return false;
    for (const QString& c : ConstantesPosibles(Pin1, Pin2, Clave1, Clave2))
        if (secrets::VerifyPassword(guardada, c)) return true;
    return false;
}

}  // namespace ModGlobal
