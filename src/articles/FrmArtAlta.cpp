/*
 * Builds the article entry window and runs its life from load to close. The constructor creates
 * the boxes from a table whose order fixes each index; other methods reach them by that index or
 * through Caja, by data field. Form_Load reads the settings once, inicializa readies the window
 * for an article, both at load and after each successful save, and Mostrar runs it modally.
 * CmdAlta_Click checks the description, lets AltaArticulos save, and reads the outcome from
 * mHayError. The option boxes are stored as they change and restored in Form_Activate by object
 * name, while the keep-values choice lives in an INI file.
 */
#include "FrmArtAlta.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Keys.h"
#include <QLineEdit>
#include "common/ModGlobal_ConfiguracionFormulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colour is written blue, green, red from the high byte down, so the low byte C0 is red 192
// with no green or blue. Read as an RGB value it would be a blue.
constexpr long kRojo = 0x0000C0;

// The form-level keys, seen before the focused box: they run their action without moving the focus,
// so the box is not validated first.
class TeclasArtAlta : public QObject {
public:
    // The filter is a child of the window, so it is deleted with it and f_ needs no check or
    // release.
    explicit TeclasArtAlta(FrmArtAlta* f) : QObject(f), f_(f) {}
    // Returning true consumes the key, so neither the focused control nor the dialog sees it;
    // false lets it go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            // Enter in a description box goes on to the next control of the focus order, as Tab
            // does; the entry boxes check themselves first (their key down).
            case Qt::Key_Return:
            // The keypad's Enter is a separate key in Qt, so both are listed and both go on as
            // vbKeyReturn.
            case Qt::Key_Enter:
                // Only the description boxes of TxtDesc pass this test. The boxes of TxtFields are
                // line edits too, but moving on from here would skip their own check, so their key
                // falls through.
                if (auto* caja = qobject_cast<QLineEdit*>(watched); caja && !f_->EsCajaDeCampo(caja)) {
                    int tecla = ui::vbKeyReturn;
                    UtilControles::SiguienteCampo(tecla, caja);
                    return true;
                }
                return false;
            case Qt::Key_F2:
                f_->CmdAlta_Click();
                return true;
            // QDialog would answer an unconsumed Escape with reject, which leads to the same
            // method; consuming it here makes it run once.
            case Qt::Key_Escape:
                f_->CmdCancelar_Click();
                return true;
            case Qt::Key_F5:
                f_->CmdConsultar_Click();
                return true;
            case Qt::Key_F7:
                f_->CmdMaestro_Click();
                return true;
            default:
                return false;
        }
    }

private:
    FrmArtAlta* f_;
};

// The INI section of the keep-values choice.
QString SeccionLimpiar() { return ModGlobal::gPcUsuario + QStringLiteral("LimpiarPantallaDeArticulos"); }

}  // namespace

// The order inside matters: controls first, then the layout and focus order that use them, then
// the key filter over the finished set, and last the connections. No setting is read here; that
// waits for Form_Load, so a caller can set DesdeConsulta in between.
FrmArtAlta::FrmArtAlta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmArtAlta"));
    setWindowTitle(QStringLiteral("Articulos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setMinimumWidth(1000);

    // The entry boxes by index: data field, Tag, length limit; the label beside each.
    struct Def {
        const char* campo;
        const char* tag;
        // Zero means that no limit is set on the box, as for the amounts.
        int largo;
        const char* etiqueta;
    };
    // The position of a row is the box's index in TxtFields, used as a bare number here and by
    // callers (8 is the barcode, 0 the article code). Inserting or moving a row shifts them all,
    // so a new box belongs at the end.
    static const Def defs[] = {
        {"IdArticulo", "v_ma_articulos", 25, "Codigo :"},
        {"Descripcion", "", 150, "Descripción"},
        {"Precio", "", 0, "Precio de venta...."},
        {"IdUnidad", "V_ta_unidad", 4, "Unidad Medida:"},
        {"IdRubro", "v_ta_rubros", 4, "Rubro:"},
        {"IdTipo", "v_ta_tipoArticulo", 4, "Marca"},
        {"IdFamilia", "v_ta_familias", 4, "Familia ( ** NO **)"},
        {"Costo", "", 0, "Costo......................"},
        {"Codigo", "V_MA_ARTICULOS", 25, "Codigo de Barras"},
        {"TasaIVA", "", 0, "Alicuota de IVA......"},
        {"Utl_P1", "", 0, "Utilidad"},
        {"CodigoArtProveedor", "", 25, "Artículo Proveedor"},
        {"CuentaProveedor", "vt_proveedores", 15, "Codigo Proveedor"},
        {"RutaImagen", "", 150, ""},
    };
    std::vector<ui::Label*> etiquetas;
    // The count must equal the rows of defs: a larger one reads past the table, a smaller one
    // leaves boxes out.
    for (int i = 0; i < 14; ++i) {
        auto* box = new ui::TextBox(this);
        box->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        box->setProperty("Index", i);
        box->SetDataField(QLatin1String(defs[i].campo));
        box->SetTag(QLatin1String(defs[i].tag));
        if (defs[i].largo > 0) box->SetMaxLength(defs[i].largo);
        TxtFields.push_back(box);
        auto* l = new ui::Label(this);
        // These names are looked up later: inicializa finds the label of the utility box as
        // lblCampo_10.
        l->setObjectName(QStringLiteral("lblCampo_%1").arg(i));
        // The captions hold accented letters and are decoded as UTF-8; field names and tags are
        // plain ASCII, so Latin-1 is enough for them.
        l->SetCaption(QString::fromUtf8(defs[i].etiqueta));
        etiquetas.push_back(l);
    }
    for (int i : {1, 2}) {
        QFont f = TxtFields[i]->font();
        f.setBold(true);
        TxtFields[i]->setFont(f);
    }
    TxtFields[9]->setAlignment(Qt::AlignRight);
    TxtFields[11]->setToolTip(QStringLiteral("Este es el codigo de articulo que utiliza el proveedor"));
    TxtFields[6]->setEnabled(false);

    // This order is not that of TxtFields: the unit is box 3 there but description 2 here, the
    // rubro box 4 but description 0. The layout below pairs them by hand.
    static const char* camposDesc[] = {"IdRubro", "idTipo", "IdUnidad", "idFamilia"};
    static const char* ayudas[] = {"Ingrese la descripcion del rubro", "Ingrese la descripcion de la Marca",
                                   "Ingrese la descripcion de la Unidad de Medida", ""};
    for (int i = 0; i < 4; ++i) {
        auto* box = new ui::TextBox(this);
        box->setObjectName(QStringLiteral("TxtDesc_%1").arg(i));
        box->setProperty("Index", i);
        box->SetDataField(QLatin1String(camposDesc[i]));
        box->SetTag(QStringLiteral("Descripcion"));
        box->setToolTip(QLatin1String(ayudas[i]));
        TxtDesc.push_back(box);
    }
    // Labels 0 to 3 share the data fields of the description boxes. The fifth has no entry in
    // camposDesc, hence the test on i before the array is read. The four hidden ones are not
    // placed in the layout.
    for (int i = 0; i < 5; ++i) {
        auto* l = new ui::Label(this);
        l->setObjectName(QStringLiteral("lblDesc_%1").arg(i));
        l->setProperty("Index", i);
        l->SetDataField(i < 4 ? QLatin1String(camposDesc[i]) : QStringLiteral("CuentaProveedor"));
        static const char* columnas[] = {"Descripcion", "Descripcion", "descripcion", "Descripcion", "RazonSocial"};
        l->SetTag(QLatin1String(columnas[i]));
        l->setVisible(i == 4);   // only the supplier's name shows
        lblDesc.push_back(l);
    }
    static const char* cheques[][2] = {{"Exento de IVA", "Exento"}, {"Producto para Balanza", "Pesable"}};
    for (int i = 0; i < 2; ++i) {
        auto* c = new ui::CheckBox(this);
        c->setObjectName(QStringLiteral("ChkFields_%1").arg(i));
        c->setProperty("Index", i);
        c->SetCaption(QLatin1String(cheques[i][0]));
        c->SetDataField(QLatin1String(cheques[i][1]));
        ChkFields.push_back(c);
    }
    // The object name given here is also the key under which GuardaOpcion stores the box and
    // Form_Activate restores it, so renaming a box loses the users' stored choice.
    const auto opcion = [this](const char* nombre, const char* texto) {
        auto* c = new ui::CheckBox(this);
        c->setObjectName(QLatin1String(nombre));
        c->SetCaption(QString::fromUtf8(texto));
        return c;
    };
    ChkLimpiar = opcion("ChkLimpiar", "&Mantener valores al grabar");
    ChkControlPrecios = opcion("ChkControlPrecios", "Modo control de precio. ");
    ChkControlPrecios->setToolTip(QStringLiteral("solo pide codigo de barra"));
    ChkOrdenDP = opcion("ChkOrdenDP", "Descripcion y precio");
    ChkBuscarImagen = opcion("ChkBuscarImagen", "Descargar imagen ");
    ChkBaseMaestra = opcion("ChkBaseMaestra", "Buscar en Base Maestra");

    // The button comes by reference so that the member pointer itself is filled. A QPushButton in
    // a dialog is auto-default unless told otherwise, and an Enter that reaches the dialog would
    // then press one, for instance saving the article.
    const auto boton = [this](QPushButton*& b, const char* nombre, const char* texto, bool activo) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        b->setEnabled(activo);
    };
    boton(CmdAlta, "CmdAlta", "[F2] Grabar", true);
    boton(CmdConsultar, "CmdConsultar", "[F5] Consultar", true);
    boton(CmdCancelar, "CmdCancelar", "[ESC] Cancelar", true);
    boton(CmdMaestro, "CmdMaestro", "[F7] Obtener de Base Maestra", true);
    boton(CmdPegar, "CmdPegar", "PEGAR", true);
    boton(CmdBuscar, "CmdBuscar", "Buscar", true);
    boton(CmdGoogle, "CmdGoogle", "Google", true);
    boton(CmdQuitar, "CmdQuitar", "Quitar", true);

    const auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* l = new ui::Label(this);
        l->setObjectName(QLatin1String(nombre));
        l->SetCaption(texto);
        return l;
    };
    lblInexistente = etiqueta("lblInexistente", QStringLiteral("Articulo inexistente...! - Opcion Alta Directa por Codigo de Barra"));
    lblInexistente->setAutoFillBackground(true);
    lblInexistente->SetBackColor(kRojo);
    lblInexistente->SetForeColor(ui::vbWhite);
    QFont grande = lblInexistente->font();
    grande.setBold(true);
    lblInexistente->setFont(grande);
    auto* lblEsc = etiqueta("lblEsc", QStringLiteral("Pulse ESC para cerrar esta pantalla. "));
    lblEsc->setWordWrap(true);
    auto* lblAyuda = etiqueta(
        "lblAyuda", QStringLiteral("Puede obtener los datos desde la base de codigos de barra (F7) o completar los datos y "
                                   "pulsar F2 para dar de alta el producto desde esta misma pantalla. El Rubro unidad y "
                                   "Marca pueden ser cambiados."));
    lblAyuda->setWordWrap(true);
    LblLista = etiqueta("LblLista", QStringLiteral("LISTA:"));
    LblProceso = etiqueta("LblProceso", QStringLiteral("..."));
    LblProceso->setAutoFillBackground(true);
    lblPreciosIva = etiqueta("lblPreciosIva", QStringLiteral("El precios de Venta informado incluye IVA"));
    lblPreciosIva->setVisible(false);
    lblMensaje = etiqueta("lblMensaje", QString());

    PicLogo = new ui::PictureBox(this);
    PicLogo->setObjectName(QStringLiteral("PicLogo"));
    // Tab focus lets the picture box take its place in the focus order; a click does not focus it.
    PicLogo->setFocusPolicy(Qt::TabFocus);
    PicLogo->setFixedSize(220, 180);
    imglogo = new ui::PictureBox(this);
    imglogo->setObjectName(QStringLiteral("imglogo"));
    imglogo->setVisible(false);
    // The family and picture path boxes are hidden but still exist, so Caja finds them and their
    // values can be read and written like those of the visible ones. They are left out of the grid
    // and the focus order.
    TxtFields[6]->setVisible(false);
    etiquetas[6]->setVisible(false);
    TxtFields[13]->setVisible(false);
    etiquetas[13]->setVisible(false);
    TxtDesc[3]->setVisible(false);

    // Layout: the texts on top, the boxes with their labels, the buttons, the picture on the right.
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblInexistente);
    v->addWidget(lblEsc);
    v->addWidget(lblAyuda);
    auto* centro = new QHBoxLayout();
    auto* g = new QGridLayout();
    int fila = 0;
    // Each call fills the next grid row: label in column 0, box in 1, an optional suffix in 2 and
    // a companion control in 3. The counter is captured by reference, so the order of the calls,
    // not the index, decides the row: linea(8) comes first and puts the barcode in row 0.
    const auto linea = [&](int i, QWidget* extra = nullptr, const QString& sufijo = QString()) {
        g->addWidget(etiquetas[i], fila, 0);
        g->addWidget(TxtFields[i], fila, 1);
        if (!sufijo.isEmpty()) g->addWidget(new QLabel(sufijo, this), fila, 2);
        if (extra) g->addWidget(extra, fila, 3);
        ++fila;
    };
    linea(8);
    linea(1);
    linea(9, ChkFields[0], QStringLiteral("%"));
    linea(7);
    linea(10, nullptr, QStringLiteral("%"));
    linea(2, lblPreciosIva);
    linea(3, TxtDesc[2]);
    linea(4, TxtDesc[0]);
    linea(5, TxtDesc[1]);
    linea(12, lblDesc[4]);
    linea(11);
    linea(0, LblLista);
    // The twelve calls above used rows 0 to 11, so this box lands in row 12, under the entry
    // boxes.
    g->addWidget(ChkFields[1], fila++, 1);
    g->setColumnStretch(3, 1);
    // The stretch factors 3 and 2 give the boxes about three fifths of the spare width and the
    // picture column two fifths.
    centro->addLayout(g, 3);
    auto* derecha = new QVBoxLayout();
    derecha->addWidget(PicLogo, 1);
    auto* botonesImagen = new QHBoxLayout();
    for (QPushButton* b : {CmdPegar, CmdBuscar, CmdGoogle, CmdQuitar}) botonesImagen->addWidget(b);
    derecha->addLayout(botonesImagen);
    for (ui::CheckBox* c : {ChkBaseMaestra, ChkBuscarImagen, ChkOrdenDP, ChkControlPrecios, ChkLimpiar})
        derecha->addWidget(c);
    centro->addLayout(derecha, 2);
    v->addLayout(centro);
    auto* botones = new QHBoxLayout();
    for (QPushButton* b : {CmdAlta, CmdConsultar, CmdCancelar, CmdMaestro}) botones->addWidget(b);
    v->addLayout(botones);
    v->addWidget(LblProceso);
    v->addWidget(lblMensaje);

    // The focus order: the eleven boxes, the buttons, the article code, the rest.
    for (int i : {8, 1, 9, 7, 10, 2, 3, 4, 5, 12, 11}) Secuencia.Agrega(TxtFields[i]);
    // The list type is spelled out because the elements are pointers to different classes, from
    // which no common type is deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdAlta, CmdConsultar, CmdCancelar, CmdMaestro, TxtFields[0],
                                                      ChkFields[0], TxtDesc[2], TxtDesc[0], TxtDesc[1], CmdPegar,
                                                      CmdBuscar, CmdGoogle, CmdQuitar, ChkBaseMaestra, ChkBuscarImagen,
                                                      ChkOrdenDP, ChkControlPrecios, ChkFields[1], ChkLimpiar, PicLogo})
        Secuencia.Agrega(w);
    // Applied after the last widget is added, since the order covers the whole list.
    Secuencia.AplicaOrden();

    auto* teclas = new TeclasArtAlta(this);
    installEventFilter(teclas);
    // A key goes to the focused control before the window, so a filter on the window alone would
    // see only what the control left over. The loop covers the widgets that exist now; one created
    // later needs its own installEventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(teclas);

    connect(CmdAlta, &QPushButton::clicked, this, [this] { CmdAlta_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(CmdMaestro, &QPushButton::clicked, this, [this] { CmdMaestro_Click(); });
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    connect(CmdQuitar, &QPushButton::clicked, this, [this] { CmdQuitar_Click(); });
    connect(CmdPegar, &QPushButton::clicked, this, [this] { CmdPegar_Click(); });
    connect(CmdGoogle, &QPushButton::clicked, this, [this] { CmdGoogle_Click(); });
    ConectaCajas();
    // A change made by the window counts as a click: each box is stored as it changes.
    for (ui::CheckBox* c : {ChkBaseMaestra, ChkBuscarImagen, ChkControlPrecios, ChkOrdenDP})
        connect(c, &QCheckBox::toggled, this, [this, c] { GuardaOpcion(c->objectName()); });
    // This choice goes to the INI file instead of the form's stored configuration, under the key
    // that Form_Load reads. A failed write is swallowed, so the click itself still counts.
    connect(ChkLimpiar, &QCheckBox::toggled, this, [](bool on) {
        vb::RunIgnoringErrors({[&] {
            UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), SeccionLimpiar(), QStringLiteral("Valor"),
                              on ? QStringLiteral("1") : QStringLiteral("0"));
        }});
    });
}

// Searches TxtFields only: "IdRubro" gives the code box, not the description box bound to the same
// field. The argument is trimmed, and the first match wins. Callers here use the result without a
// null test, so a field they name must stay in the constructor's table.
ui::TextBox* FrmArtAlta::Caja(const QString& DataField) const {
    for (ui::TextBox* b : TxtFields)
        if (b->DataField().compare(DataField.trimmed(), Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// The purchases program has no sales list, so it gets an empty one; the other programs get the
// setting, read afresh at each call.
QString FrmArtAlta::ListaDePrecios() const {
    if (ModGlobal::NombreEjecutable().compare(QStringLiteral("V_MV_CPRA"), Qt::CaseInsensitive) == 0) return QString();
    return ModGlobal::Cfg(QStringLiteral("Tave_ListaPR"));
}

// The box's object name limits the write to that one box. An error is ignored, so a choice that
// cannot be stored still applies in the open window.
void FrmArtAlta::GuardaOpcion(const QString& nombre) {
    vb::RunIgnoringErrors({[&] { ModGlobal::GrabaConfiguracionFormulario(this, QString(), nombre); }});
}

void FrmArtAlta::Form_Load() {
    // Mostrar calls this again after the caller has filled in the barcode and the list. Without
    // this test inicializa would run a second time and wipe both.
    if (mCargado) return;
    mCargado = true;
    CodArtNuevo.clear();
    // The work is cut into separate steps so that a setting that fails to load does not keep the
    // rest from running. inicializa comes before the keep-values choice is read, so a first load
    // finds that box unticked and starts blank.
    vb::RunIgnoringErrors({
        [&] {
            // DesdeConsulta must therefore be set before Form_Load; changed later, it no longer
            // affects the banner.
            if (DesdeConsulta) lblInexistente->hide();
        },
        [&] { inicializa(); },
        [&] { mRutaImagenes = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed(); },
        [&] { ChkBaseMaestra->SetValue(ModGlobal::Cfg(QStringLiteral("WSArticulos")).trimmed().isEmpty() ? 0 : 1); },
        [&] {
            // A missing entry reads as "0" and leaves the box unticked; any value whose number is
            // not zero ticks it.
            const QString v = UtilIni().Lee(QStringLiteral("ZM000pr.INI"), SeccionLimpiar(), QStringLiteral("Valor"),
                                            QStringLiteral("0"));
            ChkLimpiar->SetValue(vb::Val(v) != 0 ? 1 : 0);
        },
        [&] {
            // Only the number of letters C counts, in either case and wherever they stand: four of
            // them give 4, none gives the default of 5.
            const int c = static_cast<int>(ModGlobal::Cfg(QStringLiteral("TIPOEAN")).trimmed().count(QLatin1Char('C'), Qt::CaseInsensitive));
            mDigitosBalanza = c > 0 ? c : 5;
        },
    });
}

// Sets up the window for the next article. It leaves pAceptar, CodArtNuevo and mHayError alone, so
// CmdAlta_Click can still use them afterwards. The steps depend on their order, as mRetail and
// mMaestroConIva are read before the steps that use them.
void FrmArtAlta::inicializa() {
    ui::TextBox* barra = TxtFields[8];
    vb::RunIgnoringErrors({
        [&] { mRetail = ModGlobal::CfgEsSI(QStringLiteral("RETAIL")); },
        [&] {
            // With the values kept, only the article code is emptied, so the next article does not
            // start with the code of the last one.
            if (ChkLimpiar->Value() == 0) {
                for (ui::TextBox* b : findChildren<ui::TextBox*>()) b->SetText(QString());
            } else {
                Caja(QStringLiteral("IdArticulo"))->SetText(QString());
            }
        },
        [&] {
            // No box of the last article waits for its check: leaving it now checks nothing.
            std::fill(mValidarAlSalir.begin(), mValidarAlSalir.end(), false);
            // A kept barcode is selected whole, so the next scan or typed code replaces it instead
            // of being added to it.
            barra->selectAll();
            barra->setFocus();
        },
        [&] {
            VaciaImagen();
            imglogo->setToolTip(QString());
        },
        [&] { mMaestroConIva = ModGlobal::CfgEsSI(QStringLiteral("MaestroArticuloConIva")); },
        [&] { lblPreciosIva->setVisible(mMaestroConIva); },
        [&] {
            // Runs after the step that shows or hides the tax note by mMaestroConIva, so under
            // RETAIL the note shows whatever that setting says.
            if (!mRetail) return;
            ui::TextBox* precio = Caja(QStringLiteral("Precio"));
            precio->setEnabled(true);
            precio->setVisible(true);
            Caja(QStringLiteral("Utl_P1"))->setVisible(true);
            findChild<ui::Label*>(QStringLiteral("lblCampo_10"))->setVisible(true);
            lblPreciosIva->setVisible(true);
        },
        [&] { pIdLista.clear(); },
        [&] {
            // The rate is read while it is still zero and then kept for the life of the window; a
            // setting changed meanwhile is not picked up after a save. A setting of zero is read
            // again each time.
            if (mTasaIvaDefecto == vb::Currency())
                mTasaIvaDefecto = UtilTexto().TextoACurrency(ModGlobal::Cfg(QStringLiteral("PIVA")));
        },
        [&] {
            // The return leaves this step only; the steps after it still run.
            if (ModGlobal::NombreEjecutable().compare(QStringLiteral("V_MV_CPRA"), Qt::CaseInsensitive) == 0) {
                LblLista->SetCaption(QStringLiteral("Lista: COMPRA"));
                pIdLista.clear();
                return;
            }
            // This replaces whatever list the window had, so a caller's own list has to be written
            // after Form_Load, and a save brings the setting's list back. Only the lookup key is
            // filled to 4; pIdLista keeps the setting as it is.
            pIdLista = ModGlobal::Cfg(QStringLiteral("Tave_ListaPR"));
            LblLista->SetCaption(QStringLiteral("Lista: ") + pIdLista + QLatin1Char(' ') +
                                 ModGlobal::gDB->DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), UtilTexto().Rellena(pIdLista, 4),
                                                            QStringLiteral("Nombre"), QStringLiteral("IdLista"), ado::adBSTR));
        },
        [&] { Caja(QStringLiteral("TasaIVA"))->SetText(vb::CStr(mTasaIvaDefecto)); },
        [&] {
            // Runs in both modes: descriptions and check boxes are cleared even when the other
            // values are kept, and so is the tax rate put back to its default by the step before.
            for (ui::TextBox* d : TxtDesc) d->SetText(QString());
            for (ui::CheckBox* c : ChkFields) c->SetValue(0);
        },
        [&] {
            // This wipes the process text as well, so a message meant to stay must be written
            // after inicializa.
            LblProceso->SetBackColor(ui::vbWhite);
            LblProceso->SetCaption(QString());
        },
        [&] {
            mGrabando = false;
            mPrecioAnt = vb::Currency();
            mCostoAnt = vb::Currency();
        },
    });
}

// Each box has its own call, so one that cannot be restored does not stop the others. A restored
// value that changes the box fires its toggled signal and is stored again unchanged. ChkLimpiar is
// absent because it comes from the INI file.
void FrmArtAlta::Form_Activate() {
    for (const char* nombre : {"ChkBaseMaestra", "ChkBuscarImagen", "ChkControlPrecios", "ChkOrdenDP"})
        vb::RunIgnoringErrors(
            {[&] { ModGlobal::CargaConfiguracionFormulario(this, QString(), QLatin1String(nombre)); }});
}

void FrmArtAlta::Form_Unload() {
    // Without a load there is nothing worth storing, and a second unload does nothing.
    if (!mCargado) return;
    vb::RunIgnoringErrors({
        [&] { ModGlobal::GrabaConfiguracionFormulario(this); },
        [&] {
            UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), SeccionLimpiar(), QStringLiteral("Valor"),
                              ChkLimpiar->Value() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        },
    });
    // Clearing the flag lets a later Form_Load read the settings and ready the window again.
    mCargado = false;
}

// Returns once the window closes. Cancelling sets pAceptar to false, so a window opened from the
// menu and closed with [ESC] gives false even when articles were saved before; CodArtNuevo still
// holds the code of the last save.
bool FrmArtAlta::Mostrar() {
    Form_Load();
    Form_Activate();
    ui::Op().ShowModal(QStringLiteral("FrmArtAlta"), this, [this] { return exec(); });
    return pAceptar;
}

void FrmArtAlta::CmdAlta_Click() {
    // The results of an earlier save are dropped first, so a refused or failed one cannot leave an
    // old code for the caller to read.
    pAceptar = false;
    CodArtNuevo.clear();
    mGrabando = true;
    ui::TextBox* descripcion = Caja(QStringLiteral("Descripcion"));
    // A description of blanks only counts as missing; nothing has been written at this point.
    if (descripcion->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Complete la descripción del artículo para grabarlo."), ui::vbInformation,
                   QStringLiteral("Aviso al operador"));
        descripcion->setFocus();
        mGrabando = false;
        return;
    }
    AltaArticulos();
    // On an error inicializa is skipped, so the entries stay on screen and the operator can
    // correct them and press [F2] again.
    if (!mHayError) {
        pAceptar = true;
        inicializa();
        LblProceso->SetBackColor(ui::vbWhite);
        // Written after inicializa, which would have cleared it. The code is filled to 25
        // characters, hence the trim.
        LblProceso->SetCaption(QStringLiteral("Se ha grabado correctamente el articulo ") + CodArtNuevo.trimmed());
        // A voucher line needs one article, so the window closes and returns to it; opened from
        // the menu it stays, with the focus on the barcode for the next one.
        if (!DesdeConsulta) done(QDialog::Accepted);
    }
    mGrabando = false;
}

void FrmArtAlta::CmdCancelar_Click() {
    pAceptar = false;
    // Calls done and not reject, because the reject of this class calls this method and the two
    // would recurse without end.
    done(QDialog::Rejected);
}

void FrmArtAlta::CmdConsultar_Click() { ConsultarCampo(); }
// Compares by identity, so a description box, another control or null gives false. The key filter
// uses it to leave Enter to the boxes that check themselves.
bool FrmArtAlta::EsCajaDeCampo(const QObject* caja) const {
    return std::find(TxtFields.begin(), TxtFields.end(), caja) != TxtFields.end();
}

// The title bar's close box (through QDialog's close handling) does what [ESC] does.
void FrmArtAlta::reject() { CmdCancelar_Click(); }
