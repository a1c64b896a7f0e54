// The program's own skins as Qt style sheets built from a small palette each: large type, strong
// contrast between text and background, and a clear focus mark, for use at a sales counter.
#include "common/Estilos.h"
#include <QWidget>

namespace {

struct Paleta {
    const char* nombre;     // skin file name as the skin choice gives it
    const char* fondo;      // window background
    const char* panel;      // frames, group boxes, tool and status bars
    const char* texto;      // ordinary text
    const char* entrada;    // editable boxes
    const char* borde;
    const char* acento;     // buttons, headers, selection
    const char* textoAcento;
    const char* foco;       // border of the focused box
};

// Style-number order: 1, 2, 3, 4 (the default) and the one for any other value.
constexpr Paleta kPaletas[] = {
    {"Vista.cjstyles", "#eef3f8", "#dde7f1", "#14212e", "#ffffff", "#8aa1b8", "#2f6398", "#ffffff", "#e08a00"},
    {"WinXP.Luna.cjstyles", "#f3f1e8", "#e4e0cf", "#1e1e1e", "#ffffff", "#9c9579", "#1f5a8c", "#ffffff", "#d9480f"},
    {"WinXP.Royale.cjstyles", "#e9ecef", "#d3d9df", "#101418", "#ffffff", "#7d8791", "#343f4b", "#ffffff", "#1c7ed6"},
    {"iTunes", "#f4f4f2", "#e3e3df", "#1b1b1b", "#ffffff", "#9a9a94", "#3d6b4f", "#ffffff", "#c2410c"},
    {"Office2007.cjstyles", "#f5f2ee", "#e8e0d6", "#231a12", "#ffffff", "#a08f7c", "#7a3e1d", "#ffffff", "#1971c2"},
};

QString Hoja(const Paleta& p) {
    QString s = QStringLiteral(R"(
QWidget { background: %1; color: %3; font-size: 11pt; }
QFrame, QGroupBox, QToolBar, QStatusBar { background: %2; }
QGroupBox { border: 1px solid %5; border-radius: 4px; margin-top: 1.2em; padding: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; font-weight: bold; }
QLabel { background: transparent; }
QLineEdit, QComboBox, QListWidget, QListView, QTreeView, QTableView, QPlainTextEdit, QTextEdit, QSpinBox {
    background: %4; color: %3; border: 1px solid %5; border-radius: 3px; padding: 3px;
    selection-background-color: %6; selection-color: %7; }
QLineEdit:focus, QComboBox:focus, QListWidget:focus, QTableView:focus, QTreeView:focus { border: 2px solid %8; }
QLineEdit:disabled, QComboBox:disabled { background: %2; color: #5c5c5c; }
QComboBox QAbstractItemView { background: %4; color: %3; selection-background-color: %6; selection-color: %7; }
QPushButton { background: %6; color: %7; border: 1px solid %5; border-radius: 4px; padding: 5px 14px; min-height: 1.6em; }
QPushButton:hover { border: 2px solid %8; }
QPushButton:focus { border: 2px solid %8; }
QPushButton:pressed { background: %3; }
QPushButton:disabled { background: %2; color: #6a6a6a; }
QHeaderView::section { background: %6; color: %7; padding: 4px; border: 1px solid %5; font-weight: bold; }
QToolButton { background: transparent; color: %3; padding: 4px; border-radius: 3px; }
QToolButton:hover { background: %4; border: 1px solid %5; }
QStatusBar QLabel { padding: 0 8px; border-right: 1px solid %5; }
QCheckBox, QRadioButton { background: transparent; spacing: 6px; }
QToolTip { background: %4; color: %3; border: 1px solid %5; }
)");
    return s.arg(QLatin1String(p.fondo), QLatin1String(p.panel), QLatin1String(p.texto), QLatin1String(p.entrada),
                 QLatin1String(p.borde), QLatin1String(p.acento), QLatin1String(p.textoAcento),
                 QLatin1String(p.foco));
}

// The last part of a path written with either separator.
QString UltimaParte(const QString& ruta) {
    QString r = ruta.trimmed();
    while (r.endsWith(QLatin1Char('\\')) || r.endsWith(QLatin1Char('/'))) r.chop(1);
    const int corte = std::max(r.lastIndexOf(QLatin1Char('\\')), r.lastIndexOf(QLatin1Char('/')));
    return r.mid(corte + 1);
}

}  // namespace

namespace Estilos {

QString HojaDeEstilo(const QString& rutaSkin) {
    const QString nombre = UltimaParte(rutaSkin);
    for (const Paleta& p : kPaletas)
        if (nombre.compare(QLatin1String(p.nombre), Qt::CaseInsensitive) == 0) return Hoja(p);
    return QString();
}

QStringList Nombres() {
    QStringList nombres;
    for (const Paleta& p : kPaletas) nombres << QLatin1String(p.nombre);
    return nombres;
}

}  // namespace Estilos

SkinFramework::SkinFramework(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("SkinFramework1"));
}

bool SkinFramework::LoadSkin(const QString& rutaSkin, const QString& archivoIni) {
    const QString hoja = Estilos::HojaDeEstilo(rutaSkin);
    if (hoja.isEmpty()) return false;
    ruta_ = rutaSkin;
    ini_ = archivoIni;
    hoja_ = hoja;
    return true;
}

void SkinFramework::ApplyWindow(QWidget* ventana) const {
    if (ventana != nullptr && !hoja_.isEmpty()) ventana->setStyleSheet(hoja_);
}
