// The load filters of an invoice on behalf of a supplier (see FrmCuentayOrden.h).
#include "documents/FrmCuentayOrden.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct DefCaja {
    const char* campo;
    const char* rotulo;
    const char* tabla;   // the lookup's table, nullptr for a date
    const char* codigo;  // its code column
    bool varios;         // several codes
};
const DefCaja kCajas[6] = {
    {"FDESDE", "Desde Fecha:", nullptr, nullptr, false},
    {"FHASTA", "Hasta Fecha:", nullptr, nullptr, false},
    {"RUBROS", "Rubros:", "TA_RUBROS", "CODIGO", true},
    {"FAMILIA", "Familias:", "V_TA_FAMILIAS", "IDFAMILIA", true},
    {"PROVEEDOR", "Proveedor:", "VT_PROVEEDORES", "CODIGO", false},
    {"UNEGOCIO", "Unidades de Negocio:", "V_TA_UNIDADNEGOCIO", "CODIGO", true},
};

}  // namespace

FrmCuentayOrden::FrmCuentayOrden(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCuentayOrden"));
    setWindowTitle(QStringLiteral("Filtros de Carga"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (int i = 0; i < 6; ++i) {
        auto* t = new ui::TextBox(this);
        t->SetDataField(QString::fromLatin1(kCajas[i].campo));
        if (!kCajas[i].tabla) t->setMaxLength(10);
        else t->setToolTip(QStringLiteral("F5 lista los códigos"));
        mCajas[i] = t;
        form->addRow(QString::fromUtf8(kCajas[i].rotulo), t);
    }
    v->addLayout(form);
    v->addWidget(FilaBotones(this,
                             {{&cmdAceptar, QStringLiteral("[F2] Aceptar"), QStringLiteral("cmdAceptar")},
                              {&cmdConsultar, QStringLiteral("[F5] Consultar"), QStringLiteral("cmdConsultar")},
                              {&cmdSalir, QStringLiteral("[Esc] Salir"), QStringLiteral("cmdSalir")}},
                             false));
    for (QPushButton* b : {cmdAceptar, cmdConsultar, cmdSalir}) b->setFocusPolicy(Qt::NoFocus);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (ui::TextBox* t : mCajas)
            if (now == t) mUltimaCaja = t;
    });
}

ui::TextBox* FrmCuentayOrden::Caja(const QString& DataField) const {
    for (ui::TextBox* t : mCajas)
        if (t->DataField().compare(DataField, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

void FrmCuentayOrden::cmdAceptar_Click() {
    FDesde = Caja(QStringLiteral("FDESDE"))->Text();
    FHasta = Caja(QStringLiteral("FHASTA"))->Text();
    Rubros = Caja(QStringLiteral("RUBROS"))->Text();
    Proveedor = Caja(QStringLiteral("PROVEEDOR"))->Text();
    UNegocio = Caja(QStringLiteral("UNEGOCIO"))->Text();
    Familia = Caja(QStringLiteral("FAMILIA"))->Text().remove(QLatin1Char(' '));
    if (!vb::IsDate(vb::Variant(FDesde)) || !vb::IsDate(vb::Variant(FHasta))) {
        ui::MsgBox(QStringLiteral("Debe ingresar un formato de fecha válido!!!"), ui::vbInformation,
                   QStringLiteral("Aviso al Usuario"));
        return;
    }
    hide();
    accept();
}

void FrmCuentayOrden::cmdSalir_Click() {
    FDesde.clear();
    FHasta.clear();
    hide();
    reject();
}

void FrmCuentayOrden::cmdConsultar_Click() {
    if (mUltimaCaja) Consulta(mUltimaCaja);
}

void FrmCuentayOrden::Consulta(ui::TextBox* caja) {
    int i = 0;
    while (i < 6 && mCajas[i] != caja) ++i;
    if (i == 6 || !kCajas[i].tabla) return;
    const DefCaja& d = kCajas[i];
    Lib_ClsCons3& consulta = gConsulta();
    consulta.Checks = d.varios;
    consulta.CampoDevuelto = QString::fromLatin1(d.codigo);
    vb::CollectionPtr devueltos;
    QString busqueda, condicion;
    consulta.ConsultaSearch(QString::fromLatin1(d.tabla), devueltos, QString(), busqueda, condicion, QString(), false);
    consulta.Checks = false;
    const UtilTexto util;
    if (!d.varios) {
        const QString codigo = util.TextoCampo(consulta.ValorDevuelto).trimmed();
        if (!codigo.isEmpty()) caja->SetText(codigo);
        return;
    }
    const vb::CollectionPtr valores = consulta.Valores;
    if (!valores || valores->Count() == 0) return;
    QStringList codigos;
    for (int n = 1; n <= valores->Count(); ++n) codigos << util.TextoCampo(valores->Item(n)).trimmed();
    caja->SetText(codigos.join(std::string_view(d.campo) == "FAMILIA" ? QStringLiteral(", ") : QStringLiteral(",")));
}

void FrmCuentayOrden::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2: cmdAceptar_Click(); return;
    case Qt::Key_F5: cmdConsultar_Click(); return;
    case Qt::Key_Escape: cmdSalir_Click(); return;
    default: QDialog::keyPressEvent(e);
    }
}
