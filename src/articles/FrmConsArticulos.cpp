// The article lookup window in its loading-list mode: the header boxes and their checks, the code
// and quantity boxes that add rows to the loading list, its keys (F2, F5, Supr, Esc).
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_ConsultaLike.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace A = ColArticulos;

namespace {

const QString kInexistente = QStringLiteral("Codigo de Lista inexistente!!!");

ui::TextBox* NuevaCaja(QWidget* parent, const char* campo, const QString& texto) {
    auto* t = new ui::TextBox(parent);
    t->SetDataField(QLatin1String(campo));
    t->SetText(texto);
    return t;
}

}  // namespace

FrmConsArticulos::FrmConsArticulos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmConsArticulos"));
    setWindowTitle(QStringLiteral("Consulta de Articulos"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtFields.resize(9, nullptr);
    txtFields[3] = NuevaCaja(this, "CLASE", QStringLiteral("1"));
    txtFields[7] = NuevaCaja(this, "LISTA", QStringLiteral("1"));
    txtFields[8] = NuevaCaja(this, "CVENTA", QStringLiteral("1"));
    LblDescLPrecios = new QLabel(this);
    LblDescClasePrecio = new QLabel(this);
    LblDescCondicionVenta = new QLabel(this);
    auto* g = new QGridLayout(this);
    const std::pair<const char*, std::pair<ui::TextBox*, QLabel*>> cabecera[] = {
        {"Lista de Precios", {txtFields[7], LblDescLPrecios}},
        {"Clase de Precio", {txtFields[3], LblDescClasePrecio}},
        {"Condicion de Venta:", {txtFields[8], LblDescCondicionVenta}},
    };
    int fila = 0;
    for (const auto& [titulo, par] : cabecera) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo), this), fila, 0);
        g->addWidget(par.first, fila, 1);
        g->addWidget(par.second, fila, 2, 1, 2);
        ++fila;
    }
    TxtCodigo = NuevaCaja(this, "IDARTICULO", QString());
    TxtCantidad = NuevaCaja(this, "Cantidad", QStringLiteral("1"));
    LblDescArticulo = new QLabel(this);
    g->addWidget(new QLabel(QStringLiteral("Articulo [F5]"), this), fila, 0);
    g->addWidget(TxtCodigo, fila, 1);
    g->addWidget(new QLabel(QStringLiteral("Cantidad"), this), fila, 2);
    g->addWidget(TxtCantidad, fila, 3);
    ++fila;
    g->addWidget(LblDescArticulo, fila++, 0, 1, 4);
    MSFlexGrid2 = new ui::GridModel(this);
    VistaBorrador = new ui::GridView(MSFlexGrid2, this);
    VistaBorrador->setMinimumSize(640, 240);
    g->addWidget(VistaBorrador, fila++, 0, 1, 4);
    txtEdit2 = new ui::TextBox(this);
    txtEdit2->hide();
    CmdAceptar = new QPushButton(QStringLiteral("F2-Aceptar y Cerrar"), this);
    CmdAceptar->setAutoDefault(false);
    g->addWidget(CmdAceptar, fila, 3);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(TxtCodigo), static_cast<QWidget*>(TxtCantidad),
                       static_cast<QWidget*>(VistaBorrador)})
        w->installEventFilter(this);
    InicializaGrids();
}

FrmConsArticulos::~FrmConsArticulos() = default;

void FrmConsArticulos::InicializaGrids() {
    if (!mCmnCptes) mCmnCptes = std::make_unique<ClsCmnCptes>();
    mCmnCptes->InicializaGrids(nullptr, MSFlexGrid2, nullptr, nullptr, txtEdit2, nullptr, this, QStringLiteral("IR"),
                               nullptr);
}

bool FrmConsArticulos::ValidaCaja(ui::TextBox* Caja) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString texto = Caja->Text().trimmed();
    const QString campo = Caja->DataField();
    bool valido = true;
    if (campo == QLatin1String("LISTA")) {
        LblDescLPrecios->clear();
        if (texto.isEmpty()) return true;
        valido = db.ExisteEnTabla(QStringLiteral("V_MA_PRECIOSCAB"), texto, QStringLiteral("idlista"));
        if (valido)
            LblDescLPrecios->setText(db.DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), texto, QStringLiteral("Nombre"),
                                                   QStringLiteral("idlista")));
    } else if (campo == QLatin1String("CLASE")) {
        LblDescClasePrecio->setText(ModGlobal::Cfg(QStringLiteral("NOM_PCLASE") + texto));
        if (texto.isEmpty()) return true;
        const vb::Currency clase = UtilTexto().TextoACurrency(texto);
        valido = clase >= vb::Currency() && clase <= vb::Currency::FromInt(8);
    } else if (campo == QLatin1String("CVENTA")) {
        LblDescCondicionVenta->clear();
        if (texto.isEmpty()) return true;
        valido = db.ExisteEnTabla(QStringLiteral("V_TA_Cpra_Vta"), texto, QStringLiteral("IDCOND_CPRA_VTA"));
        if (valido)
            LblDescCondicionVenta->setText(db.DatosTabla(QStringLiteral("V_TA_Cpra_Vta"), texto,
                                                         QStringLiteral("Descripcion"),
                                                         QStringLiteral("IDCOND_CPRA_VTA")).trimmed());
    }
    if (!valido) {
        ui::MsgBox(kInexistente, ui::vbInformation, QStringLiteral("Aviso al operador"));
        Caja->SetText(QString());
    }
    return valido;
}

void FrmConsArticulos::Validar() {
    for (int i : {7, 3, 8}) ValidaCaja(txtFields[static_cast<size_t>(i)]);
}

void FrmConsArticulos::ConsultaArticulo() {
    QString vista = QStringLiteral("V_MA_Articulos");
    QString texto = TxtCodigo->Text(), elegido;
    ModGlobal::SubConsultaLike(vista, texto, elegido, false, QString());
    if (!elegido.trimmed().isEmpty()) TxtCodigo->SetText(elegido.trimmed());
}

bool FrmConsArticulos::AgregaFila() {
    const QString codigo = TxtCodigo->Text().trimmed();
    if (codigo.isEmpty()) return false;
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Rows() - 1;
    const QString descripcion =
        ModGlobal::gDB->DatosTabla(QStringLiteral("V_MA_ARTICULOS"), UtilTexto().Rellena(codigo, 25),
                                   QStringLiteral("DESCRIPCION"), QStringLiteral("IDARTICULO"), ado::adBSTR, QString(),
                                   true, true);
    g.SetTextMatrix(fila, A::IdArticulo, codigo);
    g.SetTextMatrix(fila, A::Descripcion, descripcion);
    g.SetTextMatrix(fila, A::Cantidad, TxtCantidad->Text().trimmed());
    g.SetRows(g.Rows() + 1);
    g.SetRow(fila);
    TxtCodigo->SetText(QString());
    TxtCantidad->SetText(QStringLiteral("1"));
    LblDescArticulo->setText(descripcion);
    return true;
}

void FrmConsArticulos::QuitaFila() {
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    // The empty last row stays: it is where the next article goes.
    if (fila < g.FixedRows() || fila >= g.Rows() - 1) return;
    g.RemoveItem(fila);
}

void FrmConsArticulos::CmdAceptar_Click() {
    if (DesdeForm) {
        StuffBorrador::ObtieneBorradorVentas(*this);
        if (BorradorRechazado) return;
    }
    close();
}

void FrmConsArticulos::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F2: CmdAceptar_Click(); return;
    case Qt::Key_Escape: close(); return;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

bool FrmConsArticulos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_Escape) {
        keyPressEvent(k);
        return true;
    }
    if (watched == TxtCodigo && k->key() == Qt::Key_F5) {
        ConsultaArticulo();
        return true;
    }
    if (watched == TxtCodigo && enter) {
        TxtCantidad->setFocus();
        TxtCantidad->selectAll();
        return true;
    }
    if (watched == TxtCantidad && enter) {
        if (AgregaFila()) TxtCodigo->setFocus();
        return true;
    }
    if (watched == VistaBorrador && k->key() == Qt::Key_Delete) {
        QuitaFila();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
