// The occasional-customer form: its boxes by data field, the checks of the coded boxes, the
// registry fill-in by the CUIT and its keys (F2, F3, F5, F7, Esc).
#include "customers/FrmCliEventual.h"
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ModPadronAFIP.h"
#include "lookup/Def_QConsulta.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

struct Caja {
    const char* campo;
    const char* titulo;
    int largo;
    const char* tabla;   // lookup table of F5, or nullptr
    int detalle;         // index of its description label, or -1
};
// In screen order.
constexpr Caja kCajas[] = {
    {"NUMERO_DOCUMENTO", "CUIT / DNI", 13, nullptr, -1},
    {"CONTACTO", "Nombre", 150, nullptr, -1},
    {"FANTASIA", "Fantasia", 150, nullptr, -1},
    {"CALLE", "Domicilio", 150, nullptr, -1},
    {"LOCALIDAD", "Localidad", 150, nullptr, -1},
    {"CPOSTAL", "CP", 4, nullptr, -1},
    {"PROVINCIA", "Provincia", 150, nullptr, 1},
    {"IVA", "Cond. de IVA:", 4, "TA_CONDIVA", 3},
    {"DOCUMENTOTIPO", "Tipo Doc.", 4, "TA_TIPODOCUMENTO", 0},
    {"MAIL", "E - MAIL.........:", 150, nullptr, -1},
    {"FAX", "Tel / Celular..:", 150, nullptr, -1},
};

const QString kPuntos = QStringLiteral("...");

bool Es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

FrmCliEventual::FrmCliEventual(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCliEventual"));
    auto* grid = new QGridLayout(this);
    int fila = 0;
    for (QLabel*& l : lblDetalle) l = new QLabel(kPuntos, this);
    for (const Caja& c : kCajas) {
        grid->addWidget(new QLabel(QString::fromUtf8(c.titulo), this), fila, 0);
        auto* t = new ui::TextBox(this);
        t->SetDataField(QLatin1String(c.campo));
        t->SetMaxLength(c.largo);
        if (c.tabla) t->SetTag(QLatin1String(c.tabla));
        t->installEventFilter(this);
        grid->addWidget(t, fila, 1);
        if (c.detalle >= 0) grid->addWidget(lblDetalle[static_cast<size_t>(c.detalle)], fila, 2);
        TxtFields.push_back(t);
        ++fila;
    }
    lblDetalle[2]->hide();
    grid->setColumnStretch(1, 1);
    setMinimumWidth(560);
    CmdValidaCuit = new QPushButton(QStringLiteral("[F7] &Obtener Datos AFIP"), this);
    grid->addWidget(CmdValidaCuit, 0, 2);
    auto* botones = new QHBoxLayout();
    CmdEventual = new QPushButton(QStringLiteral("[F3] Cliente Eventual"), this);
    CmdAceptar = new QPushButton(QStringLiteral("[F2] Cliente Habitual"), this);
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] &Cancelar"), this);
    for (QPushButton* b : {CmdEventual, CmdAceptar, CmdCancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    grid->addLayout(botones, fila++, 0, 1, 3);
    LblProceso = new QLabel(kPuntos, this);
    LblProceso->setAlignment(Qt::AlignCenter);
    QFont negrita = LblProceso->font();
    negrita.setBold(true);
    LblProceso->setFont(negrita);
    grid->addWidget(LblProceso, fila, 0, 1, 3);
    CmdValidaCuit->setAutoDefault(false);
    connect(CmdValidaCuit, &QPushButton::clicked, this, [this] { CmdValidaCuit_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdEventual, &QPushButton::clicked, this, [this] { CmdEventual_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

ui::TextBox* FrmCliEventual::Campo(const QString& DataField) const {
    for (ui::TextBox* t : TxtFields)
        if (t->DataField().compare(DataField, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

void FrmCliEventual::Form_Load() {
    Aceptar = false;
    gCodigo.clear();
    Campo(QStringLiteral("IVA"))->SetText(QStringLiteral("1"));
    CampoValida(Campo(QStringLiteral("IVA")));
    if (esCliente) {
        setWindowTitle(QStringLiteral("Cliente | Cliente Eventual"));
        CmdEventual->setText(QStringLiteral("[F3] Cliente Eventual"));
        CmdAceptar->setText(QStringLiteral("[F2] Cliente Habitual"));
    } else {
        setWindowTitle(QStringLiteral("Carga de Datos de Proveedores"));
        CmdEventual->setText(QStringLiteral("[F3] Proveedor Eventual"));
        CmdAceptar->setText(QStringLiteral("[F2] Proveedor Habitual"));
    }
    if (ModGlobal::CfgEsSI(QStringLiteral("AltaClientesSoloEventuales"))) {
        CmdAceptar->setEnabled(false);
        LblProceso->setText(QStringLiteral("segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL"));
    }
}

void FrmCliEventual::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmCliEventual"), this, [this] { return exec(); });
}

bool FrmCliEventual::CampoValida(ui::TextBox* Texto) {
    if (!Texto) return true;
    const QString campo = Texto->DataField();
    const QString codigo = Texto->Text().trimmed();
    QString mensaje;
    DB_Dll& db = ModGlobal::gDB.Get();
    auto detalle = [&](const char* tabla, size_t etiqueta, const char* noExiste) {
        if (codigo.isEmpty()) {
            lblDetalle[etiqueta]->setText(kPuntos);
            return true;
        }
        const QString descripcion = db.DatosTabla(QLatin1String(tabla), codigo, QStringLiteral("Descripcion"),
                                                  QStringLiteral("Codigo"), ado::adBSTR, QString(), true, true);
        if (!db.ExisteEnTabla(QLatin1String(tabla), codigo, QStringLiteral("Codigo"))) {
            lblDetalle[etiqueta]->setText(kPuntos);
            mensaje = QString::fromUtf8(noExiste);
            return false;
        }
        lblDetalle[etiqueta]->setText(descripcion);
        return true;
    };
    bool valido = true;
    if (Es(campo, "IVA")) {
        valido = detalle("TA_CONDIVA", 3, "La condicion de Iva ingresada no existe");
        // The final consumer's condition goes with document type 3, any other with the CUIT's.
        if (valido && !codigo.isEmpty())
            Campo(QStringLiteral("DOCUMENTOTIPO"))
                ->SetText(codigo == QLatin1String("3") ? QStringLiteral("3") : ModGlobal::ObtieneCodigoCuit());
    } else if (Es(campo, "DOCUMENTOTIPO")) {
        valido = detalle("TA_TIPODOCUMENTO", 0, "El tipo de documento ingresado no existe");
    }
    if (!mensaje.isEmpty()) LblProceso->setText(mensaje);
    return valido;
}

void FrmCliEventual::Consultar() {
    ui::TextBox* caja = mCajaActual;
    if (!caja || caja->Tag().trimmed().isEmpty()) return;
    QString tabla = caja->Tag().trimmed(), descripcion, codigo, adicional, condicion;
    bool mostrar = true;
    Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
    if (codigo.trimmed().isEmpty()) return;
    caja->SetText(codigo.trimmed());
    CampoValida(caja);
}

void FrmCliEventual::CmdValidaCuit_Click() {
    LblProceso->setText(QStringLiteral("Procesando..."));
    LblProceso->repaint();
    ui::TextBox* documento = Campo(QStringLiteral("NUMERO_DOCUMENTO"));
    const QString numero = documento->Text();
    const bool esDni = QString(numero).remove(QLatin1Char('.')).size() == 8;
    // Eight characters are a DNI (type "3", never checked); any other number is checked as a CUIT,
    // by this database's code of the CUIT type.
    const QString tipo = esDni ? QStringLiteral("3") : ModGlobal::ObtieneCodigoCuit();
    if (!ModGlobal::ValidaCuit(QString(numero).remove(QLatin1Char('.')), tipo)) {
        LblProceso->setText(QString::fromUtf8("El Cuit Informado no es válido!"));
        return;
    }
    QString cuit = numero;
    for (const QChar c : {QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('.'), QLatin1Char(' ')}) cuit.remove(c);
    QString nombre, texto1, texto2, domicilio, localidad, cp, provincia, iva, mensaje;
    bool fallo = false;
    ModPadronAFIP::consultaPadronContribuyentesAFIP(cuit, nombre, texto1, texto2, domicilio, localidad, cp, provincia,
                                                    iva, fallo, mensaje, esDni);
    if (fallo) {
        LblProceso->setText(mensaje);
        lblDetalle[0]->setText(kPuntos);
        lblDetalle[3]->setText(kPuntos);
        ui::MsgBox(mensaje, ui::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    Campo(QStringLiteral("CONTACTO"))->SetText(nombre);
    Campo(QStringLiteral("CALLE"))->SetText(domicilio);
    Campo(QStringLiteral("LOCALIDAD"))->SetText(localidad);
    documento->SetText(cuit);
    Campo(QStringLiteral("IVA"))->SetText(iva.trimmed().isEmpty() ? QStringLiteral("3") : iva);
    Campo(QStringLiteral("DOCUMENTOTIPO"))->SetText(ModGlobal::ObtieneCodigoCuit());
    // The province as the registry names it: the shop's province codes have no table yet.
    Campo(QStringLiteral("PROVINCIA"))->SetText(provincia);
    Campo(QStringLiteral("CPOSTAL"))->SetText(cp.trimmed());
    CampoValida(Campo(QStringLiteral("IVA")));
    CampoValida(Campo(QStringLiteral("DOCUMENTOTIPO")));
    LblProceso->setText(kPuntos);
    LblProceso->repaint();
}

void FrmCliEventual::CmdAceptar_Click() {
    if (!CmdAceptar->isEnabled()) return;
    // Creating the habitual customer's account is not available yet; the form stays open.
    ui::MsgBox(QString::fromUtf8("El alta de clientes habituales todavía no está disponible en esta versión; use [F3] "
                                 "Cliente Eventual."),
               ui::vbInformation, QStringLiteral("Aviso al operador"));
}

void FrmCliEventual::CmdEventual_Click() {
    Aceptar = true;
    gCodigo.clear();
    accept();
}

void FrmCliEventual::CmdCancelar_Click() {
    Aceptar = false;
    reject();
}

void FrmCliEventual::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F2: CmdAceptar_Click(); return;
    case Qt::Key_F3: CmdEventual_Click(); return;
    case Qt::Key_F5: Consultar(); return;
    case Qt::Key_F7: CmdValidaCuit_Click(); return;
    case Qt::Key_Escape: CmdCancelar_Click(); return;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

bool FrmCliEventual::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (ui::TextBox* t : TxtFields)
            if (t == watched) mCajaActual = t;
    } else if (event->type() == QEvent::KeyPress) {
        // The form's keys, whatever box has the focus; Enter checks the box and moves on.
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_F2: case Qt::Key_F3: case Qt::Key_F5: case Qt::Key_F7: case Qt::Key_Escape:
            keyPressEvent(k);
            return true;
        case Qt::Key_Return: case Qt::Key_Enter:
            if (auto* t = qobject_cast<ui::TextBox*>(watched); t && CampoValida(t)) focusNextChild();
            return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
