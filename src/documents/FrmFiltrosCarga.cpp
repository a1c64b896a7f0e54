// The load-filter dialog (see FrmFiltrosCarga.h).
#include "documents/FrmFiltrosCarga.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

QStringList ListaDeCodigos(const QString& texto) {
    QStringList codigos;
    for (const QString& c : texto.split(QLatin1Char(','))) {
        const QString t = c.trimmed();
        if (!t.isEmpty()) codigos << t;
    }
    return codigos;
}

QString CondicionFiltrosCarga(const FiltrosCarga& filtros, const QString& columnaCategoria) {
    const UtilTexto util;
    QStringList clausulas;
    // ancho 0: the code as typed; otherwise its stored form.
    const auto lista = [&](const QString& columna, const QStringList& codigos, int ancho) {
        if (codigos.isEmpty()) return;
        QStringList literales;
        for (const QString& c : codigos) literales << ModGlobal::LiteralSQL(ancho ? util.Rellena(c, ancho) : c);
        clausulas << columna + QStringLiteral(" in (") + literales.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    lista(QStringLiteral("idfamilia"), filtros.Familias, 0);
    lista(QStringLiteral("IdTipo"), filtros.Marcas, 4);
    lista(QStringLiteral("CUENTAPROVEEDOR"), filtros.Proveedores, 0);
    lista(columnaCategoria, filtros.Rubros, 4);
    lista(QStringLiteral("IdArticulo"), filtros.Articulos, 25);
    if (filtros.SinComodato) clausulas << QStringLiteral("(EnComodato = 0 or EnComodato is null)");
    return clausulas.join(QStringLiteral(" and "));
}

FrmFiltrosCarga::FrmFiltrosCarga(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltrosCarga"));
    setWindowTitle(QStringLiteral("Filtros de Carga"));
    FrmNormal = new QFrame(this);
    auto* normal = new QFormLayout(FrmNormal);
    const char* campos[] = {"Familias", "Marcas", "Proveedores", "Rubros", "Articulos"};
    const char* titulos[] = {"Familias:", "Marcas:", "Proveedores:", "Rubros:", "Artículos:"};
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        auto* t = new ui::TextBox(FrmNormal);
        t->SetDataField(QString::fromLatin1(campos[i]));
        t->setToolTip(QStringLiteral("Códigos separados por comas"));
        TxtFields[i] = t;
        normal->addRow(QString::fromUtf8(titulos[i]), t);
    }
    chkSinComodato = new ui::CheckBox(FrmNormal);
    chkSinComodato->SetCaption(QStringLiteral("Sin comodato"));
    normal->addRow(QString(), chkSinComodato);
    FrmEspecial = new QFrame(this);
    auto* especial = new QFormLayout(FrmEspecial);
    lblEspecial = new QLabel(FrmEspecial);
    TxtEspecial = new ui::TextBox(FrmEspecial);
    TxtEspecial->SetDataField(QStringLiteral("Especial"));
    TxtEspecial->setToolTip(QStringLiteral("Números separados por comas; F5 los lista"));
    especial->addRow(lblEspecial, TxtEspecial);
    connect(TxtEspecial, &ui::TextBox::KeyDown, this, [this](int& k, int s) { TxtEspecial_KeyDown(k, s); });
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&cmdProponer, QStringLiteral("&Proponer Familias"), QString()},
                                             {&cmdAceptar, QStringLiteral("&Aceptar"), QString(), true},
                                             {&cmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                                            true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(FrmEspecial);
    v->addWidget(FrmNormal);
    v->addWidget(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdProponer, &QPushButton::clicked, this, [this] { cmdProponer_Click(); });
    FrmEspecial->hide();
    cmdProponer->hide();
}

void FrmFiltrosCarga::Form_Load() {
    Cancelar = false;
    Where.clear();
    Numeros.clear();
    FrmEspecial->setVisible(FiltroEspecial);
    FrmNormal->setVisible(!FiltroEspecial);
    cmdProponer->setVisible(!FiltroEspecial && FiltrosFamilias);
    chkSinComodato->SetValue(SinComodato ? 1 : 0);
    (FiltroEspecial ? TxtEspecial : TxtFields[0])->setFocus(Qt::OtherFocusReason);
}

bool FrmFiltrosCarga::Acepta() {
    Cancelar = false;
    Where.clear();
    Numeros.clear();
    if (FiltroEspecial) {
        static const QRegularExpression entero(QStringLiteral("^\\d{1,18}$"));
        QStringList numeros;
        for (const QString& item : TxtEspecial->Text().split(QLatin1Char(','))) {
            const QString t = item.trimmed();
            if (!entero.match(t).hasMatch()) {
                if (t.isEmpty() && TxtEspecial->Text().trimmed().isEmpty()) break;
                ui::MsgBox(QStringLiteral("Ingrese números de toma de pedidos enteros, separados por comas."),
                           ui::vbExclamation, QStringLiteral("Filtros de Carga"));
                Numeros.clear();
                return false;
            }
            Numeros << t.toLongLong();
            numeros << QString::number(Numeros.back());
        }
        if (!Numeros.isEmpty())
            Where = QStringLiteral(" where ") + EspecialName + QStringLiteral(" in (") + numeros.join(QLatin1Char(',')) +
                    QStringLiteral(") ");
        return true;
    }
    Filtros = FiltrosCarga{};
    FiltrosCarga& f = Filtros;
    for (auto [lista, i] : {std::pair{&f.Familias, 0}, std::pair{&f.Marcas, 1}, std::pair{&f.Proveedores, 2},
                            std::pair{&f.Rubros, 3}, std::pair{&f.Articulos, 4}})
        *lista = ListaDeCodigos(TxtFields[static_cast<size_t>(i)]->Text());
    f.SinComodato = chkSinComodato->Value() != 0;
    const QString condicion = CondicionFiltrosCarga(f, QStringLiteral("IdRubro"));
    if (!condicion.isEmpty()) Where = QStringLiteral(" where ") + condicion;
    return true;
}

void FrmFiltrosCarga::cmdAceptar_Click() {
    if (!Acepta()) return;
    FiltrosFamilias = false;
    hide();
    accept();
}

void FrmFiltrosCarga::cmdProponer_Click() {
    if (!Acepta()) return;
    FiltrosFamilias = true;
    hide();
    accept();
}

void FrmFiltrosCarga::cmdCancelar_Click() {
    Cancelar = true;
    Where.clear();
    Numeros.clear();
    FiltrosFamilias = false;
    FiltroEspecial = false;
    hide();
    reject();
}

void FrmFiltrosCarga::TxtEspecial_KeyDown(int& KeyCode, int) {
    if (KeyCode != ui::vbKeyF5) return;
    KeyCode = 0;
    if (TxtEspecial->Tag().trimmed().compare(QLatin1String("V_MV_FORMPEDIDOS"), Qt::CaseInsensitive) != 0) return;
    Lib_ClsCons3& consulta = gConsulta();
    consulta.Checks = true;
    consulta.CampoDevuelto = QStringLiteral("IdFormPedido");
    vb::CollectionPtr devueltos;
    QString busqueda, condicion;
    consulta.ConsultaSearch(QStringLiteral("SELECT IdFormPedido, FechaCarga, DepositoLocal, DepositoCD, Observaciones, "
                                           "TituloPrimerFiltro, PrimerFiltro FROM V_MV_FORMPEDIDOS GROUP BY IdFormPedido, "
                                           "FechaCarga, DepositoLocal, DepositoCD, Observaciones, TituloPrimerFiltro, "
                                           "PrimerFiltro"),
                            devueltos, QString(), busqueda, condicion, QString(), false);
    consulta.Checks = false;
    const vb::CollectionPtr valores = consulta.Valores;
    if (!valores || valores->Count() == 0) return;
    const UtilTexto util;
    QStringList elegidos;
    for (int i = 1; i <= valores->Count(); ++i) {
        const QString n = util.TextoCampo(valores->Item(i)).trimmed();
        if (!n.isEmpty() && !elegidos.contains(n)) elegidos << n;
    }
    TxtEspecial->SetText(elegidos.join(QLatin1Char(',')));
}

void FrmFiltrosCarga::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdCancelar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
