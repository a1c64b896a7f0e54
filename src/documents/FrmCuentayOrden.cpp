// The load filters of an invoice on behalf of a supplier (see FrmCuentayOrden.h).
#include "documents/FrmCuentayOrden.h"
#include "platform/ui/VbColor.h"
#include "common/FrmCalendario.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

// The low byte is red, the reverse of the RRGGBB order of style sheets, where the same digits
// would give yellow.
constexpr long kCian = 0xFFFF00;  // red 0, green 255, blue 255

// The row number is the box's index. The constructor copies campo and tag into the control, but
// ConsultaCaja reads the tag from this table again, so changing a control's Tag at run time does
// not change its lookup.
struct DefCaja {
    const char* campo;
    const char* rotulo;
    const char* tag;     // the lookup F5 opens
    int largo;           // 0: no limit
};
// In the order of the boxes' indexes.
const DefCaja kCajas[6] = {
    {"FDESDE", "Fecha Desde:", "FECHA", 10},
    {"FHASTA", "Hasta:", "FECHA", 10},
    {"RUBROS", "Rubros:", "TA_RUBROS", 0},
    {"PROVEEDOR", "Proveedor:", "vt_proveedores", 0},
    {"UNEGOCIO", "U.Negocio:", "V_TA_UNIDADNEGOCIO", 0},
    {"FAMILIA", "Familia:", "V_TA_FAMILIAS", 0},
};
// These index kCajas and mCajas alike, so a new row needs its name at the same place. The dates
// must stay before kRubros: the constructor takes the boxes from there on as code boxes.
enum { kDesde, kHasta, kRubros, kProveedor, kUNegocio, kFamilia };

// What each table lookup lists and hands back.
struct DefConsulta {
    // Compared with the box's tag ignoring case, which is how "vt_proveedores" finds its row.
    const char* tag;
    // A whole SELECT for the families, a bare name for the others; ConsultaSearch is handed either
    // form unchanged.
    const char* sql;
    const char* codigo;
    // Also decides where the answer is read: the Valores collection when true, ValorDevuelto when
    // false.
    bool varios;   // ticks
    bool arbol;
};
const DefConsulta kConsultas[] = {
    {"V_TA_FAMILIAS", "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA ", "IDFAMILIA", true, true},
    {"VT_PROVEEDORES", "VT_PROVEEDORES", "codigo", false, false},
    {"V_TA_UNIDADNEGOCIO", "V_TA_UNIDADNEGOCIO", "CODIGO", true, false},
    {"TA_RUBROS", "V_TA_RUBROS", "IDRUBRO", true, false},
};

}  // namespace

// Creates the boxes in index order, because mCajas must line up with kCajas, and places them
// afterwards in screen order. The focus handlers keep mUltimaCaja current, which is how F5 and the
// button know their box.
FrmCuentayOrden::FrmCuentayOrden(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCuentayOrden"));
    setWindowTitle(QStringLiteral("Filtros de Carga"));
    // CustomizeWindowHint drops the default decorations, so the title and the close button have to
    // be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    v->addWidget(FilaBotones(this,
                             {{&cmdAceptar, QStringLiteral("[F2] Aceptar"), QStringLiteral("cmdAceptar")},
                              {&cmdConsultar, QStringLiteral("[F5] Consultar"), QStringLiteral("cmdConsultar")},
                              {&cmdSalir, QStringLiteral("[Esc] Salir"), QStringLiteral("cmdSalir")}},
                             false, true));
    // A click leaves the keyboard focus in the box being filled, and Tab passes over the buttons.
    for (QPushButton* b : {cmdAceptar, cmdConsultar, cmdSalir}) b->setFocusPolicy(Qt::NoFocus);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });

    auto* marco = new QGroupBox(QStringLiteral("Filtros de Selección"), this);
    auto* grilla = new QGridLayout(marco);
    for (int i = 0; i < 6; ++i) {
        auto* t = new ui::TextBox(marco);
        t->setObjectName(QStringLiteral("txtFields"));
        t->SetDataField(QString::fromLatin1(kCajas[i].campo));
        t->SetTag(QString::fromLatin1(kCajas[i].tag));
        if (kCajas[i].largo > 0) t->SetMaxLength(kCajas[i].largo);
        if (i >= kRubros) t->setToolTip(QStringLiteral("F5 lista los códigos"));
        mCajas[i] = t;
        // mCajas is filled while this loop runs, so the handler tests each entry for null before
        // it paints it.
        connect(t, &ui::TextBox::GotFocus, this, [this, t] {
            // The others white: a lookup's window may have taken the focus without its leaving.
            for (ui::TextBox* otra : mCajas)
                if (otra && otra != t) otra->SetBackColor(ui::vbWhite);
            t->SetBackColor(kCian);
            t->selectAll();
            // Losing the focus does not clear this, so a lookup started from a button still has
            // its box.
            mUltimaCaja = t;
        });
        connect(t, &ui::TextBox::LostFocus, this, [t] { t->SetBackColor(ui::vbWhite); });
        connect(t, &ui::TextBox::KeyPress, this, [t](int& KeyAscii) { UtilControles::FiltraTecla(t, KeyAscii); });
        connect(t, &ui::TextBox::KeyDown, this, [t](int& KeyCode, int) {
            if (UtilControles::EsTeclaAceptar(KeyCode)) UtilControles::SiguienteCampo(KeyCode, t);
        });
    }
    const auto rotulo = [marco](int i) { return new QLabel(QString::fromUtf8(kCajas[i].rotulo), marco); };
    // The two dates share the first line; then groups, family, supplier and business unit.
    grilla->addWidget(rotulo(kDesde), 0, 0);
    grilla->addWidget(mCajas[kDesde], 0, 1);
    grilla->addWidget(rotulo(kHasta), 0, 2);
    grilla->addWidget(mCajas[kHasta], 0, 3);
    int fila = 1;
    // One row for each box of codes, starting under the dates. Each spans columns 1 to 3 and so
    // ends level with the "Hasta" box.
    for (int i : {kRubros, kFamilia, kProveedor, kUNegocio}) {
        grilla->addWidget(rotulo(i), fila, 0);
        grilla->addWidget(mCajas[i], fila, 1, 1, 3);
        ++fila;
    }
    v->addWidget(marco);
    const int orden[] = {kDesde, kHasta, kRubros, kFamilia, kProveedor, kUNegocio};
    // Tab follows the screen, not the creation order: at k = 3 it links kRubros (2) to kFamilia
    // (5), the box created last.
    for (size_t k = 1; k < std::size(orden); ++k) setTabOrder(mCajas[orden[k - 1]], mCajas[orden[k]]);
}

// Returns null for a name that no box has. cmdAceptar_Click uses the result without a test, so the
// names it asks for must stay in kCajas.
ui::TextBox* FrmCuentayOrden::Caja(const QString& DataField) const {
    for (ui::TextBox* t : mCajas)
        if (t->DataField().compare(DataField, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

// Copies the six boxes into the public fields first and checks the dates on the copies. A refusal
// leaves the dialog open, and the next accept copies everything again.
void FrmCuentayOrden::cmdAceptar_Click() {
    FDesde = Caja(QStringLiteral("FDESDE"))->Text();
    FHasta = Caja(QStringLiteral("FHASTA"))->Text();
    Rubros = Caja(QStringLiteral("RUBROS"))->Text();
    Proveedor = Caja(QStringLiteral("PROVEEDOR"))->Text();
    UNegocio = Caja(QStringLiteral("UNEGOCIO"))->Text();
    // The family lookup joins its codes with ", ", so the blanks go here: "01, 02" becomes
    // "01,02", the same form as the groups and units.
    Familia = Caja(QStringLiteral("FAMILIA"))->Text().remove(QLatin1Char(' '));
    if (!vb::IsDate(vb::Variant(FDesde)) || !vb::IsDate(vb::Variant(FHasta))) {
        ui::MsgBox(QStringLiteral("Debe ingresar un formato de fecha válido!!!"), ui::vbInformation,
                   QStringLiteral("Aviso al Usuario"));
        return;
    }
    hide();
    accept();
}

// Clears the two dates alone. The other four fields keep what they held, so the caller has to look
// at FDesde before using them.
void FrmCuentayOrden::cmdSalir_Click() {
    FDesde.clear();
    FHasta.clear();
    hide();
    reject();
}

// Does nothing until some box has had the focus.
void FrmCuentayOrden::cmdConsultar_Click() {
    if (mUltimaCaja) Consulta(mUltimaCaja);
}

void FrmCuentayOrden::Consulta(ui::TextBox* caja) {
    int i = 0;
    while (i < 6 && mCajas[i] != caja) ++i;
    // A null pointer or a box of another dialog matches no entry and ends here, before kCajas is
    // indexed.
    if (i == 6) return;
    try {
        // Whether the lookup succeeds, is cancelled or throws, control goes on to the focus step
        // below.
        ConsultaCaja(caja, i);
    } catch (...) {
        // The lookups ignore their errors.
    }
    // Then the box's Enter: the focus moves on.
    int tecla = ui::vbKeyReturn;
    UtilControles::SiguienteCampo(tecla, caja);
}

void FrmCuentayOrden::ConsultaCaja(ui::TextBox* caja, int indice) {
    const QString tag = QString::fromLatin1(kCajas[indice].tag);
    if (tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) {
        const QString fecha = FrmCalendario::EligeFecha(caja->Text());
        // An empty answer from the calendar leaves the date as it was.
        if (!fecha.isEmpty()) caja->SetText(fecha);
        return;
    }
    const DefConsulta* d = nullptr;
    for (const DefConsulta& c : kConsultas)
        if (tag.compare(QLatin1String(c.tag), Qt::CaseInsensitive) == 0) d = &c;
    if (!d) return;
    // A reference to a shared object: what is set here stays set for the next lookup that uses it.
    Lib_ClsCons3& consulta = gConsulta();
    consulta.Checks = d->varios;
    consulta.CampoDevuelto = QString::fromLatin1(d->codigo);
    // Drops the codes of an earlier lookup, so that a null collection after the call can mean a
    // cancelled choice.
    consulta.Valores.reset();
    vb::CollectionPtr devueltos;
    QString busqueda, condicion;
    consulta.ConsultaSearch(QString::fromLatin1(d->sql), devueltos, QString(), busqueda, condicion, QString(), d->arbol);
    // Turned off again for the other users of the shared object; the zone lookup of
    // FrmDatosReparto, for one, does not set it.
    consulta.Checks = false;
    const UtilTexto util;
    if (!d->varios) {
        caja->SetText(util.TextoCampo(consulta.ValorDevuelto).trimmed());
        return;
    }
    const vb::CollectionPtr valores = consulta.Valores;
    if (!valores) return;  // cancelled
    QStringList codigos;
    // The collection counts from 1, so the loop runs up to and including Count().
    for (int n = 1; n <= valores->Count(); ++n) codigos << util.TextoCampo(valores->Item(n)).trimmed();
    caja->SetText(codigos.join(indice == kFamilia ? QStringLiteral(", ") : QStringLiteral(",")));
}

// The three keys return without reaching QDialog, whose own Escape would reject the dialog without
// emptying the dates as cmdSalir_Click does.
void FrmCuentayOrden::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2: cmdAceptar_Click(); return;
    case Qt::Key_F5: cmdConsultar_Click(); return;
    case Qt::Key_Escape: cmdSalir_Click(); return;
    default: QDialog::keyPressEvent(e);
    }
}
