// The weighing window: its controls, the article list and check, adding the weighed line to the
// voucher, the keys and the closing (see FrmPesaje.h).
#include "articles/FrmPesaje.h"
#include "platform/ui/VbColor.h"
#include "articles/AjustesBalanza.h"
#include "articles/DestinoPesaje.h"
#include "common/MsgBoxTemporal.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QVBoxLayout>

namespace B = AjustesBalanza;

namespace {

// Turns an article code and a weight into a voucher line. Muestra runs Form_Load, which refuses
// when the scale is switched off and otherwise opens the port, asks for a first weight and fills
// the article list. A code comes from typing, a list click or the search, and each way ends in
// CampoValida, which looks the article up and notes a failure in mHayError. CmdAgregar_Click
// passes the test in Agregable, then writes to destino_, to the local grid and, if ticked, to the
// labels. Both done and the destructor release the port through Form_Unload.
constexpr long kVerde = 0x00FF00;

// The list and the F5 search share this query, so both offer the same articles. Cargarproductos
// reads its two columns by name.
const QString kArticulosPesables = QStringLiteral(
    "SELECT idArticulo,Descripcion FROM V_MA_ARTICULOS where pesable = 1 and suspendidov=0 and suspendido = 0 ");

}  // namespace

// Destino is held by reference and must outlive the dialog. The widgets are children of the
// dialog, which deletes them, while the grid's model is a plain member that the view points to.
FrmPesaje::FrmPesaje(DestinoPesaje& Destino, QWidget* parent) : QDialog(parent), destino_(Destino) {
    setObjectName(QStringLiteral("FrmPesaje"));
    setWindowTitle(QStringLiteral("Receptor Balanza"));
    auto* v = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;

    auto* izquierda = new QVBoxLayout;
    auto* cajas = new QGridLayout;
    const char* campos[] = {"IdArticulo", "kilos"};
    for (int i = 0; i < 2; ++i) {
        auto* t = new ui::TextBox(this);
        t->setObjectName(QStringLiteral("TxtFields"));
        t->setProperty("Index", i);
        t->SetDataField(QString::fromLatin1(campos[i]));
        TxtFields[i] = t;
        connect(t, &ui::TextBox::GotFocus, this, [this, t, i] {
            // Entering a box marks it as unchecked. Either a confirming key or leaving the box
            // then clears the mark, so one visit gives one check.
            mPendiente[i] = true;
            t->SetBackColor(ModGlobal::gColorFondo);
            t->SetForeColor(ModGlobal::gColorLetra);
            if (i == 0 || Chkautomatica->Value() == 0) t->selectAll();
        });
        connect(t, &ui::TextBox::LostFocus, this, [this, t, i] {
            t->SetBackColor(ui::vbWhite);
            t->SetForeColor(ui::vbBlack);
            if (mPendiente[i]) {
                // Cleared before the check, because CampoValida can show a message and move the
                // focus, which could raise this same event again.
                mPendiente[i] = false;
                CampoValida(t);
            }
        });
        connect(t, &ui::TextBox::KeyPress, this, [t](int& KeyAscii) { UtilControles::FiltraTecla(t, KeyAscii); });
        connect(t, &ui::TextBox::KeyDown, this, [this, t, i](int& KeyCode, int) {
            if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
            // The key does the check itself. With the mark left on, the focus change made by
            // SiguienteCampo would run the check a second time. After an error the focus is not
            // moved on.
            mPendiente[i] = false;
            CampoValida(t);
            if (!mHayError) UtilControles::SiguienteCampo(KeyCode, t);
        });
    }
    TxtFields[0]->SetMaxLength(100);
    TxtFields[1]->setAlignment(Qt::AlignRight);
    QFont grande = TxtFields[1]->font();
    grande.setPointSize(28);
    grande.setBold(true);
    TxtFields[1]->setFont(grande);
    // Green on black; the highlight colours replace these while the box has the focus.
    TxtFields[1]->SetBackColor(ui::vbBlack);
    TxtFields[1]->SetForeColor(kVerde);
    cajas->addWidget(new QLabel(QStringLiteral("Articulo:"), this), 0, 0);
    cajas->addWidget(TxtFields[0], 0, 1);
    lblCategoria = new ui::Label(this);
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    cajas->addWidget(lblCategoria, 1, 1);
    cajas->addWidget(new QLabel(QStringLiteral("Kilos:"), this), 2, 0);
    cajas->addWidget(TxtFields[1], 2, 1);
    izquierda->addLayout(cajas);

    Chkautomatica = new ui::CheckBox(this);
    Chkautomatica->setObjectName(QStringLiteral("Chkautomatica"));
    Chkautomatica->SetCaption(QStringLiteral("Lectura automatica"));
    connect(Chkautomatica, &ui::CheckBox::Click, this, [this] { Chkautomatica_Click(); });
    ChkImprimir = new ui::CheckBox(this);
    ChkImprimir->setObjectName(QStringLiteral("ChkImprimir"));
    ChkImprimir->SetCaption(QStringLiteral("Imprimir etiqueta"));
    ChkImprimir->SetValue(1);
    txtCopiasEtiqueta = new ui::TextBox(this);
    txtCopiasEtiqueta->setObjectName(QStringLiteral("txtCopiasEtiqueta"));
    txtCopiasEtiqueta->SetText(QStringLiteral("1"));
    txtCopiasEtiqueta->setMaximumWidth(60);
    auto* opciones = new QGridLayout;
    opciones->addWidget(Chkautomatica, 0, 0);
    opciones->addWidget(ChkImprimir, 1, 0);
    opciones->addWidget(new QLabel(QStringLiteral("Copias:"), this), 1, 1);
    opciones->addWidget(txtCopiasEtiqueta, 1, 2);
    opciones->addWidget(new QLabel(QStringLiteral("V_MV_ETIQUETAS_BALANZA.rpt"), this), 2, 0, 1, 3);
    izquierda->addLayout(opciones);

    auto* botones = new QHBoxLayout;
    // The button pointer is taken by reference, so each call fills the member of the class and not
    // a local copy.
    const auto boton = [this, botones](QPushButton*& b, const char* texto, const char* nombre) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Push buttons in a QDialog are auto-default, so without this Enter pressed in a text box
        // could also click one of them.
        b->setAutoDefault(false);
        botones->addWidget(b);
    };
    boton(CmdAgregar, "AGREGAR [F2]", "CmdAgregar");
    boton(CMdPesar, "&PESAR", "CMdPesar");
    boton(cmdConsultar, "[F5] Consultar", "cmdConsultar");
    boton(CmdSalir, "[Esc] Salir", "CmdSalir");
    connect(CmdAgregar, &QPushButton::clicked, this, [this] { CmdAgregar_Click(); });
    connect(CMdPesar, &QPushButton::clicked, this, [this] { CMdPesar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    // Goes through the override of done, so the timers and the port are released before the dialog
    // ends.
    connect(CmdSalir, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    izquierda->addLayout(botones);
    arriba->addLayout(izquierda);

    LstProductos = new ui::ListBox(this);
    LstProductos->setObjectName(QStringLiteral("LstProductos"));
    LstProductos->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LstProductos->setMinimumWidth(480);
    connect(LstProductos, &ui::ListBox::Click, this, [this] { LstProductos_Click(); });
    arriba->addWidget(LstProductos, 1);
    v->addLayout(arriba);

    vistaPesadas = new ui::GridView(&MSFlexGrid5, this);
    vistaPesadas->setObjectName(QStringLiteral("MSFlexGrid5"));
    vistaPesadas->setMinimumHeight(120);
    v->addWidget(vistaPesadas);
    lblDetalle = new ui::Label(this);
    lblDetalle->setObjectName(QStringLiteral("lblDetalle"));
    v->addWidget(lblDetalle);

    // A starting value; Form_Load replaces it with the configured interval before the timer can
    // run.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Single shot: one expiry ends one wait for a reply, and Pide starts the next wait.
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this, [this] { SinRespuesta(); });
    resize(900, 520);
}

// Needed for a window that was never shown, where done does not run. After a normal close the
// mCerrado flag makes this second call do nothing.
FrmPesaje::~FrmPesaje() { Form_Unload(); }

void FrmPesaje::Muestra(DestinoPesaje& Destino, QWidget* parent) {
    FrmPesaje f(Destino, parent ? parent : QApplication::activeWindow());
    // On a refusal the operator has already been told why, and the dialog is destroyed without
    // being shown.
    if (!f.Form_Load()) return;
    ui::Op().ShowModal(QStringLiteral("FrmPesaje"), &f, [&f] { return f.exec(); });
}

bool FrmPesaje::Form_Load() {
    if (!B::EsSi(B::Lee(B::kUsaBalanza, QStringLiteral("NO")))) {
        ui::MsgBox(QStringLiteral("Debe configurar la balanza"), ui::vbInformation, QStringLiteral("Atencion"));
        return false;
    }
    Timer1.setInterval(B::IntervaloMs(B::Lee(B::kSegundos, QStringLiteral("1"))));
    const bool automatica = B::EsSi(B::Lee(B::kAutomatica, QStringLiteral("NO")));
    Chkautomatica->SetValue(automatica ? 1 : 0);
    // Started explicitly, so it does not matter whether SetValue raises Click; starting a running
    // QTimer merely restarts it.
    if (automatica) Timer1.start();
    // The port has to be open before the first request, since Pide returns at once without one.
    // The reply is delivered by the event loop, so InicializaDatos can still empty the weight box
    // before that reply fills it.
    AbrirComm();
    CMdPesar_Click();
    InicializaDatos();
    Cargarproductos();
    return true;
}

void FrmPesaje::InicializaDatos() {
    TxtFields[0]->SetText(QString());
    TxtFields[1]->SetText(QString());
    MSFlexGrid5.Clear();
    MSFlexGrid5.SetCols(3);
    // One heading row and one blank row. The last row is kept blank as the place for the next
    // weighing, which CmdAgregar_Click relies on.
    MSFlexGrid5.SetRows(2);
    MSFlexGrid5.SetFixedRows(1);
    const char* titulos[] = {"Sec", "Articulo", "kg"};
    const int anchos[] = {600, 3500, 1000};
    for (int c = 0; c < 3; ++c) {
        MSFlexGrid5.SetTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        MSFlexGrid5.SetColWidth(c, anchos[c]);
    }
}

void FrmPesaje::Cargarproductos() {
    LstProductos->Clear();
    // The list restricted to given vouchers' lines has no caller: every weighable article.
    const UtilTexto util;
    // A database error is swallowed: the window stays usable with the articles read so far, or
    // with an empty list, and codes can still be typed.
    vb::RunIgnoringErrors({[&] {
        QString sql = kArticulosPesables;
        ado::Recordset rs;
        ModGlobal::gDB.Get().AbrirRecordset(sql, rs);
        while (!rs.EOF_()) {
            // The code is placed in a field of 15 characters at the end of the entry.
            // LstProductos_Click cuts it out again with right(15), so the two widths must change
            // together.
            LstProductos->AddItem(util.Rellena(util.TextoCampo(rs[QStringLiteral("Descripcion")]), 45) +
                                  util.Rellena(util.TextoCampo(rs[QStringLiteral("idArticulo")]).trimmed(), 15));
            rs.MoveNext();
        }
    }});
}

void FrmPesaje::LstProductos_Click() {
    const int i = LstProductos->ListIndex();
    // A negative index means that no entry is selected, so there is no code to take.
    if (i < 0) return;
    const QString codigo = LstProductos->List(i).right(15).trimmed();
    TxtFields[0]->SetText(codigo);
    if (codigo.isEmpty()) return;
    CampoValida(TxtFields[0]);
    TxtFields[1]->setFocus(Qt::OtherFocusReason);
}

void FrmPesaje::cmdConsultar_Click() {
    // The search window takes the focus from the code box. Without this the old text would be
    // checked, and perhaps reported as missing, while the operator is choosing another article.
    mPendiente[0] = false;
    // No automatic requests are sent while the search is open.
    Timer1.stop();
    vb::RunIgnoringErrors({[this] {
        Lib_ClsCons3& consulta = gConsulta();
        consulta.CampoDevuelto = QStringLiteral("idArticulo");
        vb::CollectionPtr devueltos = vb::Collection::New();
        QString busqueda, condicion;
        consulta.ConsultaSearch(kArticulosPesables, devueltos, QString(), busqueda, condicion);
        TxtFields[0]->SetText(UtilTexto().TextoCampo(consulta.ValorDevuelto).trimmed());
        CampoValida(TxtFields[0]);
    }});
    // Placed outside the guarded block so that automatic reading resumes even if the search or the
    // check failed.
    if (Chkautomatica->Value() == 1) Timer1.start();
}

void FrmPesaje::CampoValida(ui::TextBox* Texto) {
    mHayError = false;
    // The box is recognised by its data field and not by its index; a box with another field is
    // not looked up.
    if (!Texto || Texto->DataField().compare(QLatin1String("IdArticulo"), Qt::CaseInsensitive) != 0) return;
    // The list and the search call this directly, so the mark is cleared here too and leaving the
    // box afterwards does not repeat the lookup.
    mPendiente[0] = false;
    if (Texto->Text().trimmed().isEmpty()) return;
    QString codigo = Texto->Text();
    ado::RecordsetPtr rs;
    bool porCodigoBarra = false;
    QString descripcion, udBase, lote;
    double cantidad = 0;
    vb::Currency importe;
    int controlUNegocio = 1;
    // The result and rs are what counts here: the other output arguments are not read afterwards.
    // The pointer is tested before EOF_, so a true result without a recordset also counts as not
    // found.
    const bool hallado = ModGlobal::BuscaArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString(), udBase,
                                                  QString(), cantidad, importe, lote, QString(), controlUNegocio) &&
                         rs && !rs->EOF_();
    if (!hallado) {
        mHayError = true;
        // Emptying the box keeps the bad code from being added later: leaving an empty box clears
        // mHayError, but Agregable still refuses a blank code.
        Texto->SetText(QString());
        lblCategoria->SetCaption(QStringLiteral("INEXTISTENTE!!!!"));
        MsgBoxTemporal::MsgBoxTemporal(QStringLiteral("El articulo no existe"), QStringLiteral("ATENCION"), 2);
        Texto->setFocus(Qt::OtherFocusReason);
        return;
    }
    const UtilTexto util;
    lblCategoria->SetCaption(util.TextoCampo(rs->Fields(QStringLiteral("Descripcion")).Value));
    const vb::Variant pesable = rs->Fields(QStringLiteral("Pesable")).Value;
    // Null counts as not weighable and is tested first, so CDbl does not receive it. Unlike an
    // unknown code, the text stays in the box and its description stays on the label.
    if (vb::IsNull(pesable) || vb::CDbl(pesable) == 0) {
        MsgBoxTemporal::MsgBoxTemporal(QStringLiteral("El articulo elegido no es pesable"), QStringLiteral("ATENCION"),
                                       5);
        mHayError = true;
    }
}

bool FrmPesaje::Agregable() const {
    // Val reads the leading number with "." as decimal point, the form TextoPeso writes: "1.5"
    // gives 1.5 and passes, while an empty box, "0" and "-0.5" are refused.
    return vb::Val(TxtFields[1]->Text()) > 0 && !TxtFields[0]->Text().trimmed().isEmpty() && !mHayError;
}

void FrmPesaje::CmdAgregar_Click() {
    if (!Agregable()) return;
    // Both texts are copied up front. A reading that arrives during the calls below would change
    // the weight box, and the voucher, the grid and the label must carry the same weight.
    const QString codigo = TxtFields[0]->Text();
    const QString peso = TxtFields[1]->Text();
    destino_.AgregaFilaArticulos();
    destino_.ConfirmaCelda(ColArticulos::IdArticulo, QStringLiteral("IdArticulo"), codigo);
    // The voucher reads its quantities in the station's regional form ("1,5").
    destino_.ConfirmaCelda(ColArticulos::Cantidad, QStringLiteral("Cantidad"), vb::CStr(vb::Variant(vb::Val(peso))));
    // The blank last row takes the weighing and its index serves as the sequence number. In a
    // fresh grid of 2 rows, r is 1; the grid then grows to 3 rows, and the next weighing gets 2.
    const int r = MSFlexGrid5.Rows() - 1;
    MSFlexGrid5.SetTextMatrix(r, 0, QString::number(r));
    MSFlexGrid5.SetTextMatrix(r, 2, peso);
    // The label holds the description found by the last successful lookup in CampoValida.
    MSFlexGrid5.SetTextMatrix(r, 1, lblCategoria->Caption());
    MSFlexGrid5.SetRows(MSFlexGrid5.Rows() + 1);
    if (ChkImprimir->Value() == 1) ImprimeEtiquetas(codigo, peso);
    TxtFields[0]->setFocus(Qt::OtherFocusReason);
}

void FrmPesaje::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F5: cmdConsultar_Click(); return;
    // Handled like the exit button. These keys arrive here when the focused control leaves them
    // unhandled.
    case Qt::Key_Escape: done(QDialog::Rejected); return;
    default: QDialog::keyPressEvent(e);
    }
}

void FrmPesaje::done(int r) {
    // Runs before the base call, so no timer or port event can reach the window once the modal
    // loop has been told to end.
    Form_Unload();
    QDialog::done(r);
}
