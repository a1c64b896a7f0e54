// Icon, toolbar style, skin choice and parameter-text parsing of the window set-up. The parts
// that read the database (skin section with the database name, status bar) are in
// ModGlobal_FormularioDb.cpp.
#include "common/ModGlobal_Formulario.h"
#include "common/Estilos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace ModGlobal {

namespace {

const char* const kIni = "ZM000pr.INI";

// StyleBar 0 draws the toolbar buttons raised; any other value draws them flat.
void AplicaEstiloBarra(QWidget* barra, double estilo) {
    barra->setProperty("StyleBar", estilo);
    for (QToolButton* boton : barra->findChildren<QToolButton*>()) boton->setAutoRaise(estilo != 0);
}

}  // namespace

QString TypeName(const QObject* control) {
    if (control == nullptr) return QString();
    QString nombre = QLatin1String(control->metaObject()->className());
    const int corte = nombre.lastIndexOf(QLatin1String("::"));
    return corte >= 0 ? nombre.mid(corte + 2) : nombre;
}

void ConfiguraFormulario(QWidget* Formulario) {
    if (Formulario == nullptr) return;
    const QIcon recurso(QStringLiteral(":/ICONVELMORA"));
    if (!recurso.availableSizes().isEmpty()) {
        Formulario->setWindowIcon(recurso);
    } else {
        const QString archivo = QDir::current().filePath(QStringLiteral("velmora.ico"));
        if (QFileInfo::exists(archivo)) Formulario->setWindowIcon(QIcon(archivo));
    }
    if (TypeName(Formulario).compare(QLatin1String("FRMMDI"), Qt::CaseInsensitive) != 0) {
        for (const char* nombre : {"UtilVq1", "TBarRep1", "Util0011"}) {
            if (auto* barra = Formulario->findChild<QWidget*>(QLatin1String(nombre)))
                AplicaEstiloBarra(barra, gFlatToolbars);
        }
    }
    QCoreApplication::processEvents();
}

SkinElegido EligeSkin(const QString& valorStyles) {
    switch (static_cast<int>(vb::Val(valorStyles))) {
    case 1: return {QStringLiteral("Styles\\Vista.cjstyles"), QString()};
    case 2: return {QStringLiteral("Styles\\WinXP.Luna.cjstyles"), QString()};
    case 3: return {QStringLiteral("Styles\\WinXP.Royale.cjstyles"), QString()};
    case 4: return {QStringLiteral("Styles\\iTunes"), QStringLiteral("Normalitunes.ini")};
    default: return {QStringLiteral("Styles\\Office2007.cjstyles"), QString()};
    }
}

QString SeccionSkin(const QString& usuarioSistema, const QString& baseDatos) {
    return vb::UCase(usuarioSistema) + QLatin1Char('_') + vb::UCase(baseDatos) + QStringLiteral("Styles");
}

SkinElegido SkinDeUsuario(const QString& usuarioSistema, const QString& baseDatos) {
    const QString valor = UtilIni().Lee(QLatin1String(kIni), SeccionSkin(usuarioSistema, baseDatos),
                                        QStringLiteral("Styles"), QStringLiteral("4"));
    return EligeSkin(valor);
}

QString ObtieneParametro(const QString& Texto, const QString& Clave) {
    const int inicio = vb::InStr(1, Texto, Clave, vb::Compare::Text);
    if (inicio == 0) return QString();
    const int barra = vb::InStr(inicio, Texto, QStringLiteral("|"));
    const int desde = inicio + vb::Len(Clave);
    const QString valor = barra > 0 ? vb::Mid(Texto, desde, std::max(0, barra - desde)) : vb::Mid(Texto, desde);
    return vb::Trim(UtilTexto().QuitaCaracteres(valor, QStringLiteral("=")));
}

QString ObtieneElemento(QString Texto, long Numero, const QString& Separador) {
    Texto = vb::Trim(Texto);
    if (Numero <= 0 || Texto.isEmpty()) return QString();
    long cuenta = 0;
    while (!Separador.isEmpty()) {
        const int pos = vb::InStr(1, Texto, Separador, vb::Compare::Text);
        if (pos == 0) break;
        const QString elemento = vb::Trim(vb::Left(Texto, pos - 1));
        Texto = vb::Trim(vb::Mid(Texto, pos + vb::Len(Separador)));
        if (++cuenta == Numero) return elemento;
    }
    if (!Texto.isEmpty() && ++cuenta == Numero) return Texto;
    return QString();
}

}  // namespace ModGlobal
