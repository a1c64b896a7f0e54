// The supervisor authorisation dialog. Requests are written once per voucher, article and reason
// (a request already there keeps its answer); the answering station sets Autorizado and Usuario.
// The manual key is checked against the authorisation constant kept as a salted hash.
#include "voucher/rules/frmClaveAutorizacion.h"
#include "common/ModGlobal_ClaveAutorizacion.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "common/ModGlobal_Objetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Format.h"
#include <QDateTime>
#include <algorithm>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The station's date "dd/mm/yy" and time "hh:mm" as the requests record them.
QString FechaHoy() { return vb::Format(QDateTime::currentDateTime(), ModGlobal::FmtFecha()); }
QString HoraAhora() { return vb::Format(QDateTime::currentDateTime(), ModGlobal::FmtHora()); }

// List columns.
constexpr int kAutorizado = 0;
// These indices must match the positions in kColumnas and the order of the texts in AgregaItem.
// The SQL filter and the reading of answers find their cells through them, and cmdEnviar_Click
// also takes the description from column 7, so inserting a column means moving all of these
// together.
constexpr int kMotivo = 2;
constexpr int kArticulo = 6;
constexpr int kResponsable = 8;

// The heading and the width of one list column, the width given as a count of letters: 15 means as
// wide as fifteen "X".
struct Columna {
    const char* titulo;
    int equis;
};
constexpr Columna kColumnas[] = {
    {"Autorizado", 7},        {"Fecha Hora", 15},  {"Motivo", 5},       {"Mensaje", 18},
    {"T.C.", 4},              {"Nro.Comprobante", 23}, {"Articulo", 14}, {"Descripcion", 17},
    {"Responsable autorizacion/rechazo", 51}, {"Fecha Hora", 17},
};

// True for a text made of the digits 0 to 9 alone; an empty text, a sign, a space or a decimal
// point gives false. The approver's ID goes into its query without quotes, so this test has to
// come before the query is built.
bool EsNumeroEntero(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

// Builds the controls, shows a fresh PIN and connects the buttons. The caller still has to set TC
// and IdComprobante and add the rows with AgregaItem before a request is sent or read, because the
// filter of each request is built from them.
frmClaveAutorizacion::frmClaveAutorizacion(const QWidget* medida, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClaveAutorizacion"));
    setWindowTitle(QStringLiteral("Requiere Autorización"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Without mouse tracking Qt reports movement only while a button is held down. The indicator
    // has to follow the bare pointer, so tracking is also turned on for FrmClave and lblAceptar.
    setMouseTracking(true);
    auto* v = new QVBoxLayout(this);

    auto* titulo = new ui::Label(this);
    titulo->SetCaption(QStringLiteral("Politicas de negocio que requieren autorizacion"));
    titulo->setStyleSheet(QStringLiteral("color: #0000FF; font-weight: bold"));
    v->addWidget(titulo);

    Lvw = new QTreeWidget(this);
    Lvw->setObjectName(QStringLiteral("Lvw"));
    Lvw->setRootIsDecorated(false);
    Lvw->setColumnCount(static_cast<int>(std::size(kColumnas)));
    QStringList titulos;
    for (const Columna& c : kColumnas) titulos << QLatin1String(c.titulo);
    Lvw->setHeaderLabels(titulos);
    int ancho = 0;
    for (int i = 0; i < static_cast<int>(std::size(kColumnas)); ++i) {
        // A text of that many "X" is measured in the font of `medida` and its width turned from
        // twips into pixels for this screen.
        Lvw->setColumnWidth(i, ui::TwipsToPixelsX(ui::TextWidth(medida, QString(kColumnas[i].equis, QLatin1Char('X'))), this));
        ancho += Lvw->columnWidth(i);
    }
    // The list shows its columns up to a screen's width; the rest scroll.
    Lvw->setMinimumWidth(std::min(ancho + 24, 1200));
    v->addWidget(Lvw);

    auto* fila = new QHBoxLayout();
    lblPIN = new ui::Label(this);
    lblPIN->setObjectName(QStringLiteral("lblPIN"));
    // The five characters of "PIN: " count: lblAceptar_Click cuts the two numbers out of this
    // caption by position, so a different prefix would shift them.
    lblPIN->SetCaption(QStringLiteral("PIN: ") + GeneraPinAutorizacion());
    cmdEnviar = new QPushButton(QStringLiteral("Enviar Solicitud   >>>"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    CmdLeer = new QPushButton(QStringLiteral("Leer Respuesta <<<"), this);
    CmdLeer->setObjectName(QStringLiteral("CmdLeer"));
    // Push buttons in a QDialog are auto-default and would react to Enter, which here belongs to
    // the key boxes and to lblAceptar.
    for (QPushButton* b : {cmdEnviar, CmdLeer}) b->setAutoDefault(false);
    fila->addWidget(lblPIN);
    fila->addStretch();
    fila->addWidget(cmdEnviar);
    fila->addWidget(CmdLeer);
    v->addLayout(fila);

    FrmClave = new QGroupBox(QStringLiteral("Ingrese Clave de Autorización manual:                  -               -"), this);
    FrmClave->setMouseTracking(true);
    auto* claves = new QHBoxLayout(FrmClave);
    int n = 1;
    // The loop goes over the addresses of the three members, so each new box is stored in its own
    // pointer; n gives the names ClaveP1 to ClaveP3.
    for (ui::TextBox** caja : {&ClaveP1, &ClaveP2, &ClaveP3}) {
        *caja = new ui::TextBox(FrmClave);
        (*caja)->setObjectName(QStringLiteral("ClaveP%1").arg(n));
        (*caja)->SetDataField(QStringLiteral("ClaveP%1").arg(n++));
        (*caja)->SetMaxLength(4);
        claves->addWidget(*caja);
        // An accepting key in a box is handed to SiguienteCampo; the tab order set further down
        // leads from the last box to lblAceptar.
        connect(*caja, &ui::TextBox::KeyDown, this, [](int& KeyCode, int) {
            if (UtilControles::EsTeclaAceptar(KeyCode)) UtilControles::SiguienteCampo(KeyCode);
        });
    }
    Shape1 = new QFrame(FrmClave);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedSize(14, 14);
    ColorIndicador("red");
    lblAceptar = new ui::Label(FrmClave);
    lblAceptar->setObjectName(QStringLiteral("lblAceptar"));
    lblAceptar->SetCaption(QStringLiteral("Aceptar"));
    lblAceptar->setToolTip(QStringLiteral("Aceptar"));
    // A label takes no keyboard focus by default. It needs it here to be reached with Tab and to
    // receive the key presses that eventFilter turns into an acceptance.
    lblAceptar->setFocusPolicy(Qt::StrongFocus);
    lblAceptar->setMouseTracking(true);
    claves->addWidget(Shape1);
    claves->addWidget(lblAceptar);
    v->addWidget(FrmClave);

    lblMsn = new ui::Label(this);
    lblMsn->setObjectName(QStringLiteral("lblMsn"));
    lblMsn->SetCaption(QStringLiteral("....."));
    v->addWidget(lblMsn);

    setTabOrder(ClaveP1, ClaveP2);
    setTabOrder(ClaveP2, ClaveP3);
    setTabOrder(ClaveP3, lblAceptar);
    // The label reports entering, pressing and keys; the dialog and the group box report the
    // pointer moving elsewhere, which sets the indicator back to red.
    for (QObject* o : {static_cast<QObject*>(this), static_cast<QObject*>(FrmClave), static_cast<QObject*>(lblAceptar)})
        o->installEventFilter(this);
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviar_Click(); });
    connect(CmdLeer, &QPushButton::clicked, this, [this] { CmdLeer_Click(); });
    connect(lblAceptar, &ui::Label::Click, this, [this] { lblAceptar_Click(); });
}

// The upper bound of bounded() is exclusive, so 10000 is never drawn and both halves keep four
// digits. The caption is then, for example, "PIN: 4821-1093", the layout lblAceptar_Click relies
// on.
QString frmClaveAutorizacion::GeneraPinAutorizacion() {
    QRandomGenerator* azar = QRandomGenerator::system();
    return QString::number(azar->bounded(1000, 10000)) + QStringLiteral("-") + QString::number(azar->bounded(1000, 10000));
}

QTreeWidgetItem* frmClaveAutorizacion::AgregaItem(const QString& FechaHora, const QString& Motivo,
                                                  const QString& Mensaje, const QString& TipoCpte,
                                                  const QString& NroCpte, const QString& Articulo,
                                                  const QString& Descripcion) {
    // Passing Lvw as parent adds the row to the list and gives the list its ownership. The last
    // two texts, the person responsible and the second date, start empty.
    auto* item = new QTreeWidgetItem(Lvw, QStringList{QStringLiteral("NO"), FechaHora, Motivo, Mensaje, TipoCpte,
                                                      NroCpte, Articulo, Descripcion, QString(), QString()});
    return item;
}

QString frmClaveAutorizacion::ArticuloRelleno(const QTreeWidgetItem* item) const {
    // rightJustified puts spaces in front only if the text is still shorter than 25 characters,
    // and it does not cut a longer one. Both the INSERT and the filter go through here, so a
    // stored request is found again with the same article text.
    return UtilTexto().Rellena(item->text(kArticulo), 25).rightJustified(25, QLatin1Char(' '));
}

// The condition that identifies the request of one row. Type and number come from the dialog's own
// TC and IdComprobante, not from the voucher columns shown in the list, while article and reason
// come from the row. Sending and reading share it, so a change here affects both.
QString frmClaveAutorizacion::FiltroItem(const QTreeWidgetItem* item) const {
    return QStringLiteral("TC = ") + ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
           ModGlobal::LiteralSQL(IdComprobante) + QStringLiteral(" AND IDARTICULO = ") +
           ModGlobal::LiteralSQL(ArticuloRelleno(item)) + QStringLiteral(" AND MOTIVO = ") +
           ModGlobal::LiteralSQL(item->text(kMotivo));
}

void frmClaveAutorizacion::cmdEnviar_Click() {
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lvw->topLevelItem(i);
        // The existence test and the INSERT travel in a single statement per row, so sending again
        // leaves a request already answered as it was. Mensaje_1 is composed here and is not the
        // Mensaje column: article "A1", description "Tornillo" and TC "FC" give "A1 Tornillo FC ".
        QString sql = QStringLiteral("IF NOT EXISTS (SELECT * FROM MA_CLAVEPIN WHERE ") + FiltroItem(item) +
                      QStringLiteral(")  INSERT INTO MA_CLAVEPIN (FECHASOLICITUD,HORASOLICITUD,TC,IDCOMPROBANTE,"
                                     "IDARTICULO,MOTIVO,Mensaje_1,Autorizado)  VALUES(") +
                      ModGlobal::LiteralSQL(FechaHoy()) + QStringLiteral(",") +
                      ModGlobal::LiteralSQL(HoraAhora()) + QStringLiteral(",") + ModGlobal::LiteralSQL(TC) +
                      QStringLiteral(",") + ModGlobal::LiteralSQL(IdComprobante) + QStringLiteral(",") +
                      ModGlobal::LiteralSQL(ArticuloRelleno(item)) + QStringLiteral(",") +
                      ModGlobal::LiteralSQL(item->text(kMotivo)) + QStringLiteral(",") +
                      ModGlobal::LiteralSQL(item->text(kArticulo) + QStringLiteral(" ") + item->text(7) +
                                            QStringLiteral(" ") + TC + QStringLiteral(" ")) +
                      QStringLiteral(",0)");
        ModGlobal::gDB->EjecutaConsultaSQL(sql);
    }
    ui::MsgBox(QStringLiteral("Solicitud de Autorizacion enviada...!"), ui::vbInformation, QStringLiteral("Atencion!"));
}

void frmClaveAutorizacion::CmdLeer_Click() {
    const UtilTexto util;
    // Starts as true and is cleared by the first row without a positive answer, so a single
    // pending row is enough to keep lblAceptar_Click on the manual key path.
    mTodasAutorizadas = true;
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Lvw->topLevelItem(i);
        QString sql = QStringLiteral("SELECT * FROM MA_CLAVEPIN WHERE ") + FiltroItem(item);
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
        // State is tested before EOF_, so a recordset that did not open counts as not authorised,
        // the same as a request that was not sent or has not been answered with 1.
        const bool autorizado = rs.State() != 0 && !rs.EOF_() &&
                                util.ValorEntero(util.TextoCampo(rs.Fields(QStringLiteral("Autorizado")).Value)) == 1;
        if (autorizado) {
            item->setText(kAutorizado, QStringLiteral("SI"));
            item->setText(kResponsable, util.TextoCampo(rs.Fields(QStringLiteral("Usuario")).Value));
        } else {
            item->setText(kAutorizado, QStringLiteral("NO"));
            mTodasAutorizadas = false;
        }
        if (rs.State() != 0) rs.Close();
    }
}

// Accepts in one of two ways: every request was found authorised at the last reading, or the three
// boxes hold a valid manual key. The answers are not read again here beforehand, so the
// supervisor's reply counts once CmdLeer has been pressed.
void frmClaveAutorizacion::lblAceptar_Click() {
    // Cleared on each attempt, so a wrong key does not spoil the next one.
    mError = 0;
    if (mTodasAutorizadas) {
        OK = true;
        // Hiding ends a modal exec() without calling accept(), so the caller has to look at OK and
        // not at the dialog's result.
        hide();
        return;
    }
    const UtilTexto util;
    // The approver: the user whose ID follows the first two characters of the first key box.
    QString aprobador;
    // "AB07" gives "07", which looks for ID 7. A box with two characters or fewer gives an empty
    // text and ends as an error.
    const QString codigo = ClaveP1->Text().mid(2).trimmed();
    // Nine digits at most keep the number within a 32-bit integer.
    if (EsNumeroEntero(codigo) && codigo.size() <= 9) {
        QString sql = QStringLiteral("SELECT Nombre FROM TA_USUARIOS WHERE ID = ") + codigo;
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
        if (rs.State() != 0 && !rs.EOF_()) aprobador = util.TextoCampo(rs.Fields(QStringLiteral("Nombre")).Value);
        else mError = 3;
        if (rs.State() != 0) rs.Close();
    } else {
        mError = 3;
    }
    // In "PIN: 4821-1093" the first number occupies positions 5 to 8, the dash 9 and the second
    // number 10 to 13, so the two calls to mid give "4821" and "1093". The key is checked only
    // when the approver was found.
    const QString pin = lblPIN->Caption();
    if (mError == 0 && !ModGlobal::ClaveManualValida(pin.mid(5, 4), pin.mid(10, 4), ClaveP2->Text(), ClaveP3->Text(),
                                                     ModGlobal::Cfg(QStringLiteral("ConstanteAutorizacion"))))
        mError = 3;
    if (mError != 0) {
        // The dialog stays open with the same PIN, so the key can be typed again.
        OK = false;
        ui::MsgBox(QStringLiteral("Error en la Clave o faltan autorizaciones"), ui::vbInformation,
                   QStringLiteral("Atencion"));
        return;
    }
    // The filter has neither article nor reason: one manual key authorises all the requests stored
    // for the voucher at once, under the approver's name.
    QString sql = QStringLiteral("UPDATE MA_CLAVEPIN SET USUARIO = ") + ModGlobal::LiteralSQL(aprobador) +
                  QStringLiteral(", FECHA = ") + ModGlobal::LiteralSQL(FechaHoy()) +
                  QStringLiteral(", HORA = ") + ModGlobal::LiteralSQL(HoraAhora()) +
                  QStringLiteral(", AUTORIZADO = 1, MENSAJE_2 = 'AUTORIZACION MANUAL' WHERE TC = ") +
                  ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                  ModGlobal::LiteralSQL(IdComprobante) + QStringLiteral(" ");
    ModGlobal::gDB->EjecutaConsultaSQL(sql);
    // Reads the rows back so that the list shows the answers just written; OK is then set because
    // the key was valid, whatever this reading finds.
    CmdLeer_Click();
    OK = true;
    hide();
}

void frmClaveAutorizacion::ColorIndicador(const char* color) {
    // A radius of 7 on the fixed 14 by 14 frame draws a full circle.
    Shape1->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 7px").arg(QLatin1String(color)));
}

// Colours the indicator and lets the label act as a button: green under the pointer, blue when
// pressed, red once the pointer moves over the dialog or the group box.
bool frmClaveAutorizacion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblAceptar) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove: ColorIndicador("green"); break;
        case QEvent::MouseButtonPress: ColorIndicador("blue"); break;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
                lblAceptar_Click();
                // The key is consumed here, so Enter does not go on to the dialog's own key
                // handling; the other events continue to the base class.
                return true;
            }
            break;
        }
        default: break;
        }
    } else if (event->type() == QEvent::MouseMove) {
        ColorIndicador("red");
    }
    return QDialog::eventFilter(watched, event);
}
