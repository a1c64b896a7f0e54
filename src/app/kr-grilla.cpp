// kr-grilla: one window with the data grid over any query of the shop's database, for the shop's
// technician and for trying the grid before a window hosts it. Started with the suite's command
// line (as the sales counter) and --sql TEXT, --clave COLUMN and --columnas; the grid's
// properties are kept in the station's settings store "KR_GRILLA" between runs.
#include "ArranquePrograma.h"
#include "common/UtilIni.h"
#include "controls/VqDbGrid.h"
#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

const QString kAlmacen = QStringLiteral("KR_GRILLA");
const QString kSeccion = QStringLiteral("VqDbGrid");
const QStringList kClaves = {"SQL",       "PrimaryKey", "Find",       "Order",   "AlignCommandBar", "AlignFilterBar",
                             "PageSize",  "AnchoColFijo", "CamposSel", "Campos", "OrdinalSel",      "Columnas",
                             "OcultarOrdenar", "OrderBy", "OrdenSent", "FormatDate"};

struct Opciones {
    QString sql, clave;
    bool columnas = false, conSql = false, conClave = false;
    QStringList resto;   // the suite's connection keys
};

Opciones LeeOpciones(const QStringList& argumentos) {
    Opciones o;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == QLatin1String("--sql") && i + 1 < argumentos.size()) { o.sql = argumentos[++i]; o.conSql = true; }
        else if (a == QLatin1String("--clave") && i + 1 < argumentos.size()) { o.clave = argumentos[++i]; o.conClave = true; }
        else if (a == QLatin1String("--columnas")) o.columnas = true;
        else o.resto << a;
    }
    return o;
}

class VentanaGrilla : public QWidget {
public:
    explicit VentanaGrilla(const Opciones& o) {
        setWindowTitle(QStringLiteral("Grilla de datos"));
        grilla = new VqDbGrid(this);
        auto* capa = new QVBoxLayout(this);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(grilla);
        // A store that never held the grid gives a grid as newly placed; otherwise its properties.
        const UtilIni ini;
        const QString falta = QStringLiteral("\x01");
        QVariantMap almacen;
        for (const QString& k : kClaves) {
            const QString v = ini.LeeAjuste(kAlmacen, kSeccion, k, falta);
            if (v != falta) almacen.insert(k, v);
        }
        if (!almacen.isEmpty()) grilla->LeePropiedades(almacen);
        if (o.conSql) grilla->Setsql(o.sql);
        else grilla->Setsql(grilla->sql().trimmed());
        if (o.conClave) grilla->SetPrimaryKey(o.clave);
        if (o.columnas) grilla->SetColumnas(true);
    }
    VqDbGrid* grilla = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override {
        const UtilIni ini;
        const QVariantMap m = grilla->GrabaPropiedades();
        for (auto it = m.cbegin(); it != m.cend(); ++it) ini.GrabaAjuste(kAlmacen, kSeccion, it.key(), it.value().toString());
        QWidget::closeEvent(event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    secrets::ForbidMemoryDumps();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!(platform && *platform) && !(x && *x) && !(w && *w)) {
        std::fprintf(stderr, "kr-grilla: no hay pantalla disponible (DISPLAY no está definido).\n");
        return 1;
    }
    QApplication app(argc, argv);
    ui::InstalaTextosQt();
    QApplication::setApplicationName(QStringLiteral("KR-GRILLA"));
    const Opciones opciones = LeeOpciones(QApplication::arguments().mid(1));
    ModGlobal::SetLineaDeComandos(opciones.resto.join(QLatin1Char(' ')));
    QString conexion;
    ModGlobal::InicializaAplicacion(false, QString(), conexion, 3);
    auto* ventana = new VentanaGrilla(opciones);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->resize(1200, 700);
    ventana->show();
    ventana->grilla->LoadVqDBGrid();
    return app.exec();
}
