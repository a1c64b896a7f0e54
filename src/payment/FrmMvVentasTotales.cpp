// The totals window's layout, its load (once per use), activation, function keys, tab change,
// the quick payment buttons and cancelling.
#include "FrmMvVentasTotales.h"
#include "FrmCargaPercepciones.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/db/Ado.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds and runs the totals dialog, with a tab of amounts and a tab of means of payment.
// ArmaVentana, called by the constructor, creates the controls from the tables below and wires
// their signals. Form_Load then fills them from the caller's public members and the settings;
// mCargado keeps it from running again until Unload clears the flag. F2, F5, Escape and
// Shift+Enter reach Form_KeyDown through the event filter or keyPressEvent. Cancelling hides the
// window with pAcepto false, and mCancelando stops closeEvent and reject from starting a second
// cancel meanwhile.
struct CajaTotal {
    // Position in TxtFields. The table must hold every index from 0 to 37 once: a gap would leave
    // a null pointer that the layout and the signal loop in ArmaVentana dereference.
    int indice;
    // Key that Campo searches for, so renaming one here breaks the lookups by name in Form_Load,
    // which use the result without a null check.
    const char* campo;
    // Only the starting state: step 18 of Form_Load sets the lock again on several of these boxes,
    // depending on pEsProveedores.
    bool bloqueada;
};

// The totals boxes by index, with their data field and whether the design locks them.
constexpr std::array<CajaTotal, 38> kCajas{{
    {0, "Parcial", true},           {1, "PorcentDescuento", false}, {2, "ImpDescuento", false},
    {3, "AlicIva", false},          {4, "ImporteIVA", true},        {5, "AlicIVARec", false},
    {6, "ImpIVARec", true},         {7, "PercepIVA", true},         {8, "PercepIb", true},
    {9, "ImpuestoInt", true},       {10, "NetoGravado", true},      {11, "NetoNoGravado", true},
    {12, "TOTAL", true},            {13, "SubTOTAL", true},         {14, "SubServicios", true},
    {15, "SubArticulos", true},     {16, "SubOtrosConceptos", true}, {17, "ImpMDescuento1", true},
    {18, "ImpMDescuento2", true},   {19, "ImpMDescuento3", true},   {20, "ImpMDescuento4", true},
    {21, "ImpMDescuento5", true},   {22, "PorcMDescuento1", false}, {23, "PorcMDescuento2", false},
    {24, "PorcMDescuento3", false}, {25, "PorcMDescuento4", false}, {26, "PorcMDescuento5", false},
    {27, "AlicIVA2", false},        {28, "ImpIVA2", true},          {29, "PorcentDescuento1", false},
    {30, "PorcentDescuento2", false}, {31, "PorcentDescuento3", false}, {32, "ImpDescuento1", true},
    {33, "ImpDescuento2", true},    {34, "ImpDescuento3", true},    {35, "AlicIVA3", false},
    {36, "ImpIVA3", true},          {37, "ITC", true},
}};

// One line of the totals frame: caption, then up to two boxes and the caption's label index.
struct LineaTotal {
    // UTF-8 text, converted with fromUtf8 because some captions carry accents.
    const char* titulo;
    // Index into TxtFields. It must be a real box, since the tab order loops use it without
    // testing for -1.
    int caja1;
    // Second box on the same row, or -1 when the line has just one.
    int caja2;
    // Index into lblTotales, from 0 to 22. The two tables use 0 to 10, 21 and 22, so entries 11 to
    // 20 stay null and must not be dereferenced.
    int etiqueta;
};

// Left half of the grid, one entry per row from row 3 on, with the caption in column 0. The order
// here is both the order on screen and the Tab order.
constexpr std::array<LineaTotal, 8> kIzquierda{{
    {"Parcial", 0, -1, 0},
    {"Descuento %", 1, 2, 1},
    {"SUBTOTAL: ", 13, -1, 2},
    {"Neto Gravado", 10, -1, 3},
    {"Neto No Gravado", 11, -1, 4},
    {"Alicuota IVA %", 3, 4, 5},
    {"Alicuota IVA Recargo (R.No Insc.)  % ", 5, 6, 6},
    {"Impuestos Internos", 37, 9, 7},
}};
// Right half, placed from row 6 with captions in column 3. Its five entries fill rows 6 to 10, so
// TOTAL ends level with the last line on the left.
constexpr std::array<LineaTotal, 5> kDerecha{{
    {"Alicuota IVA Adicional%", 27, 28, 21},
    {"Alicuota IVA Adicional%", 35, 36, 22},
    {"Percepción IVA", 7, -1, 8},
    {"Percepción Ingresos Brutos", 8, -1, 9},
    {"TOTAL", 12, -1, 10},
}};

// A plain picture for the quick payment buttons.
QPixmap ImagenBoton() {
    QPixmap p(22, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setBrush(QColor(0x2e, 0x7d, 0x32));
    g.setPen(QColor(0x1b, 0x5e, 0x20));
    g.drawRoundedRect(1, 2, 20, 12, 2, 2);
    g.setPen(Qt::white);
    g.drawText(QRect(1, 2, 20, 12), Qt::AlignCenter, QStringLiteral("$"));
    return p;
}

// The label belongs to its Qt parent, so callers that don't need it later can drop the pointer.
ui::Label* Etiqueta(QWidget* padre, const QString& texto) {
    auto* l = new ui::Label(padre);
    l->SetCaption(texto);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout

FrmMvVentasTotales::FrmMvVentasTotales(QWidget* parent) : QDialog(parent) { ArmaVentana(); }

// The order matters: controls are created first, then chained for Tab, then connected, and the
// event filter goes on last so that findChildren reaches all of them. Every pointer used in a
// later part must have been set in an earlier one. The widgets belong to their Qt parents, so
// nothing here is deleted by hand.
void FrmMvVentasTotales::ArmaVentana() {
    setObjectName(QStringLiteral("FrmMvVentasTotales"));
    setWindowTitle(QStringLiteral("Totales"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The sizes are in twips, 1440 to the inch. At 96 dpi that is 15 twips per pixel, so 9750 by
    // 6690 comes to 650 by 446 pixels.
    setFixedSize(ui::TwipsToPixelsX(9750, this), ui::TwipsToPixelsY(6690, this));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    SSTab1 = new SSTabTotales(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Whatever makes the tab control call this hook finds the window loaded. Repeated calls do no
    // further work, because AseguraCarga tests mCargado first.
    SSTab1->AlUsar = [this] { AseguraCarga(); };
    raiz->addWidget(SSTab1, 1);

    // ---- tab 0: totals ----
    auto* solapaTotales = new QWidget(SSTab1);
    auto* capaTot = new QVBoxLayout(solapaTotales);
    capaTot->setContentsMargins(2, 2, 2, 2);
    FrameTot = new QGroupBox(solapaTotales);
    FrameTot->setObjectName(QStringLiteral("FrameTot"));
    FrameTot->setFlat(true);
    capaTot->addWidget(FrameTot);
    auto* rejilla = new QGridLayout(FrameTot);
    rejilla->setContentsMargins(2, 2, 2, 2);
    rejilla->setHorizontalSpacing(4);
    rejilla->setVerticalSpacing(1);

    // Sized before the loop because each box is stored by its own index, not appended. The order
    // of the rows in kCajas therefore doesn't matter, but the set of indices does.
    TxtFields.assign(kCajas.size(), nullptr);
    for (const CajaTotal& c : kCajas) {
        // All the boxes start as children of FrameTot. The ten for the cascading discounts, 17 to
        // 26, are moved to Frame1 when its layout takes them, as Qt reparents a widget to its
        // layout's owner.
        auto* caja = new ui::TextBox(FrameTot);
        caja->setObjectName(QStringLiteral("TxtFields_%1").arg(c.indice));
        caja->SetDataField(QString::fromUtf8(c.campo));
        // Written in the regional form, as the box's own check reads an operator's number.
        caja->SetText(QStringLiteral("0") + vb::Regional().DecimalSeparator + QStringLiteral("00"));
        caja->setAlignment(Qt::AlignRight);
        caja->SetLocked(c.bloqueada);
        caja->setFixedWidth(ui::TwipsToPixelsX(1300, this));
        TxtFields[static_cast<size_t>(c.indice)] = caja;
    }
    lblTotales.assign(23, nullptr);
    // Places one table line: the caption at the given column and the boxes in the next two.
    // "Descuento %" is entry 1 on the left, so it goes to row 4 with its caption in column 0, box
    // 1 in column 1 and box 2 in column 2.
    const auto linea = [&](const LineaTotal& l, int fila, int columna) {
        ui::Label* e = Etiqueta(FrameTot, QString::fromUtf8(l.titulo));
        e->setObjectName(QStringLiteral("lblTotales_%1").arg(l.etiqueta));
        lblTotales[static_cast<size_t>(l.etiqueta)] = e;
        rejilla->addWidget(e, fila, columna);
        if (l.caja1 >= 0) rejilla->addWidget(TxtFields[static_cast<size_t>(l.caja1)], fila, columna + 1);
        if (l.caja2 >= 0) rejilla->addWidget(TxtFields[static_cast<size_t>(l.caja2)], fila, columna + 2);
    };
    // The line-kind subtotals with their discounts, above the general lines.
    lbldescServicios = Etiqueta(FrameTot, QStringLiteral("Servicios"));
    lbldescArticulos = Etiqueta(FrameTot, QStringLiteral("Artículos"));
    LblOtrosConceptos = Etiqueta(FrameTot, QStringLiteral("Otros Conceptos"));
    const std::array<ui::Label*, 3> subtitulos{lbldescServicios, lbldescArticulos, LblOtrosConceptos};
    // Row k joins boxes 14+k, 29+k and 32+k. For k = 1 these are SubArticulos (15),
    // PorcentDescuento1 + 1 (30) and ImpDescuento1 + 1 (33), so the three runs of indices in
    // kCajas must stay contiguous and in the same order.
    for (int k = 0; k < 3; ++k) {
        rejilla->addWidget(subtitulos[static_cast<size_t>(k)], k, 0);
        rejilla->addWidget(TxtFields[static_cast<size_t>(14 + k)], k, 1);
        lblPorcDto[static_cast<size_t>(k)] = Etiqueta(FrameTot, QStringLiteral("% Dto"));
        rejilla->addWidget(lblPorcDto[static_cast<size_t>(k)], k, 3);
        rejilla->addWidget(TxtFields[static_cast<size_t>(29 + k)], k, 4);
        rejilla->addWidget(TxtFields[static_cast<size_t>(32 + k)], k, 5);
    }
    // The three subtotal rows above take rows 0 to 2, so the left lines start at row 3. The right
    // lines start at row 6, leaving row 3 free for the button by province.
    for (size_t i = 0; i < kIzquierda.size(); ++i) linea(kIzquierda[i], 3 + static_cast<int>(i), 0);
    for (size_t i = 0; i < kDerecha.size(); ++i) linea(kDerecha[i], 6 + static_cast<int>(i), 3);
    lblTotales[21]->SetDataField(QStringLiteral("AlicIva2"));
    lblTotales[22]->SetDataField(QStringLiteral("AlicIva3"));
    CmdCargaPercepciones = new QPushButton(QStringLiteral("<<< Detalle por  provincias"), FrameTot);
    CmdCargaPercepciones->setObjectName(QStringLiteral("CmdCargaPercepciones"));
    // Hidden until the load; step 10 shows it when pEsProveedores is set.
    CmdCargaPercepciones->setVisible(false);
    rejilla->addWidget(CmdCargaPercepciones, 3, 3, 1, 3);
    lblTotales[10]->setStyleSheet(QStringLiteral("font-weight: bold"));

    // The cascading discounts.
    Frame1 = new QGroupBox(solapaTotales);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* rejillaM = new QGridLayout(Frame1);
    rejillaM->setContentsMargins(2, 2, 2, 2);
    rejillaM->setVerticalSpacing(1);
    Label1 = Etiqueta(Frame1, QStringLiteral("Descuentos Múltiples"));
    rejillaM->addWidget(Label1, 0, 0, 1, 4);
    // Five discounts in two columns of three rows: k = 0 to 2 go to rows 1 to 3 from column 0, k =
    // 3 and 4 to rows 1 and 2 from column 4. For k = 4 the row is 1 + 4 % 3 = 2, with boxes 26 and
    // 21. Row 3 on the right stays free for the total discount.
    for (int k = 0; k < 5; ++k) {
        const int fila = 1 + k % 3;
        const int col = k < 3 ? 0 : 4;
        rejillaM->addWidget(Etiqueta(Frame1, QStringLiteral("% Dto %1").arg(k + 1)), fila, col);
        rejillaM->addWidget(TxtFields[static_cast<size_t>(22 + k)], fila, col + 1);
        rejillaM->addWidget(Etiqueta(Frame1, QStringLiteral("Subtotal")), fila, col + 2);
        rejillaM->addWidget(TxtFields[static_cast<size_t>(17 + k)], fila, col + 3);
    }
    rejillaM->addWidget(Etiqueta(Frame1, QStringLiteral("DESCUENTO OBTENIDO")), 3, 4, 1, 2);
    lblTotalDescontado = Etiqueta(Frame1, QString());
    lblTotalDescontado->setObjectName(QStringLiteral("lblTotalDescontado"));
    rejillaM->addWidget(lblTotalDescontado, 3, 6, 1, 2);
    lblLineaDtos = Etiqueta(Frame1, QString());
    rejillaM->addWidget(lblLineaDtos, 4, 0, 1, 8);
    capaTot->addWidget(Frame1);
    ChkNoPasarACosto = new ui::CheckBox(solapaTotales);
    ChkNoPasarACosto->SetCaption(QStringLiteral("** sin uso aqui ** No trasladar el Dto Total a Costos"));
    ChkNoPasarACosto->SetVisible(false);
    capaTot->addWidget(ChkNoPasarACosto);
    capaTot->addStretch();
    SSTab1->addTab(solapaTotales, QStringLiteral("&Totales"));

    // ---- tab 1: means of payment ----
    auto* solapaPagos = new QWidget(SSTab1);
    auto* capaPagos = new QGridLayout(solapaPagos);
    capaPagos->setContentsMargins(2, 2, 2, 2);
    capaPagos->setVerticalSpacing(2);
    QFont grande = font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    LBLTOTAL = Etiqueta(solapaPagos, QStringLiteral("Total   0.00"));
    LBLTOTAL->setObjectName(QStringLiteral("LBLTOTAL"));
    LBLTOTAL->setFont(grande);
    lblVuelto = Etiqueta(solapaPagos, QString());
    lblVuelto->setObjectName(QStringLiteral("lblVuelto"));
    lblVuelto->setFont(grande);
    lblVuelto->setAutoFillBackground(true);
    lblVuelto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    capaPagos->addWidget(LBLTOTAL, 0, 0);
    capaPagos->addWidget(lblVuelto, 0, 1, 1, 2);

    auto* entrada = new QGridLayout;
    entrada->addWidget(Etiqueta(solapaPagos, QStringLiteral("CODIGO")), 0, 0);
    entrada->addWidget(Etiqueta(solapaPagos, QStringLiteral("DETALLE")), 0, 1);
    entrada->addWidget(Etiqueta(solapaPagos, QStringLiteral("IMPORTE")), 0, 2);
    TxtAux1 = new ui::TextBox(solapaPagos);
    TxtAux1->setObjectName(QStringLiteral("TxtAux1"));
    TxtAux1->setFixedWidth(ui::TwipsToPixelsX(900, this));
    LblDescAux = Etiqueta(solapaPagos, QString());
    LblDescAux->setObjectName(QStringLiteral("LblDescAux"));
    LblDescAux->setFrameShape(QFrame::StyledPanel);
    TxtAux2 = new ui::TextBox(solapaPagos);
    TxtAux2->setObjectName(QStringLiteral("TxtAux2"));
    TxtAux2->setAlignment(Qt::AlignRight);
    TxtAux2->setFixedWidth(ui::TwipsToPixelsX(1400, this));
    entrada->addWidget(TxtAux1, 1, 0);
    entrada->addWidget(LblDescAux, 1, 1);
    entrada->addWidget(TxtAux2, 1, 2);
    entrada->setColumnStretch(1, 1);
    capaPagos->addLayout(entrada, 1, 0);

    Label2 = Etiqueta(solapaPagos, QStringLiteral("Medios de Pago"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAutoFillBackground(true);
    capaPagos->addWidget(Label2, 2, 0);
    MSFlexGrid2 = new ui::GridModel(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->SetWidth(7095);
    VistaMSFlexGrid2 = new ui::GridView(MSFlexGrid2, solapaPagos);
    VistaMSFlexGrid2->setObjectName(QStringLiteral("VistaMSFlexGrid2"));
    // The viewport is watched so that eventFilter can fit the columns when it is shown or resized.
    // The loop at the end of ArmaVentana installs the same filter again, which doesn't double the
    // calls: Qt keeps one entry per filter object.
    VistaMSFlexGrid2->viewport()->installEventFilter(this);
    capaPagos->addWidget(VistaMSFlexGrid2, 3, 0);
    // A child of the viewport, so its position is measured in the same coordinates as the grid's
    // cells and it can lie over one of them.
    txtEdit2 = new ui::TextBox(VistaMSFlexGrid2->viewport());
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->SetVisible(false);

    // The quick payment buttons, slot 0 at the top.
    auto* botones = new QGridLayout;
    botones->setVerticalSpacing(0);
    const QPixmap imagen = ImagenBoton();
    // Each slot is made of a picture, a code and a description, and a click on any of the three
    // reports the same slot. The lambdas copy i, since the loop variable is gone by the time of a
    // click.
    for (int i = 0; i < 10; ++i) {
        const auto s = static_cast<size_t>(i);
        ImgMP[s] = new ui::Label(solapaPagos);
        ImgMP[s]->setObjectName(QStringLiteral("ImgMP_%1").arg(i));
        ImgMP[s]->setPixmap(imagen);
        ImgMP[s]->setCursor(Qt::PointingHandCursor);
        LblCod[s] = Etiqueta(solapaPagos, QStringLiteral("1"));
        LblCod[s]->setObjectName(QStringLiteral("LblCod_%1").arg(i));
        LblCod[s]->setCursor(Qt::PointingHandCursor);
        LblMPDesc[s] = Etiqueta(solapaPagos, QStringLiteral("..."));
        LblMPDesc[s]->setObjectName(QStringLiteral("LblMPDesc_%1").arg(i));
        LblMPDesc[s]->setCursor(Qt::PointingHandCursor);
        botones->addWidget(ImgMP[s], i, 0);
        botones->addWidget(LblCod[s], i, 1);
        botones->addWidget(LblMPDesc[s], i, 2);
        connect(ImgMP[s], &ui::Label::Click, this, [this, i] { ImgMP_Click(i); });
        connect(LblCod[s], &ui::Label::Click, this, [this, i] { LblCod_Click(i); });
        connect(LblMPDesc[s], &ui::Label::Click, this, [this, i] { LblMPDesc_Click(i); });
    }
    botones->setColumnStretch(2, 1);
    capaPagos->addLayout(botones, 1, 1, 3, 1);

    FrmTotales = new QGroupBox(QStringLiteral("TOTALES"), solapaPagos);
    FrmTotales->setObjectName(QStringLiteral("FrmTotales"));
    auto* formPagos = new QGridLayout(FrmTotales);
    formPagos->setVerticalSpacing(1);
    int filaPagos = 0;
    // Takes the member pointer by reference so that the new box is stored in the member itself.
    // The row is advanced only after the box is added, which keeps the caption and its box on the
    // same row.
    const auto caja = [&](ui::TextBox*& destino, const char* nombre, const char* titulo) {
        destino = new ui::TextBox(FrmTotales);
        destino->setObjectName(QString::fromUtf8(nombre));
        destino->setAlignment(Qt::AlignRight);
        destino->setFixedWidth(ui::TwipsToPixelsX(1300, this));
        formPagos->addWidget(Etiqueta(FrmTotales, QString::fromUtf8(titulo)), filaPagos, 0);
        formPagos->addWidget(destino, filaPagos++, 1);
    };
    caja(TxtTot_Debitos, "TxtTot_Debitos", "Comprobantes");
    caja(TxtTot_Cobrado, "TxtTot_Cobrado", "Total Medios de Pago");
    caja(TxtTot_Creditos, "TxtTot_Creditos", "Anticipos/N.Creditos Aplicados");
    caja(TxtTot_Descuentos, "TxtTot_Descuentos", "Importe Descuentos Otorgados");
    caja(TxtAnticipo, "TxtAnticipo", "Anticipo a Generar");
    caja(TxtImporteRecargo, "TxtImporteRecargo", "Importe Recargo");
    TxtImporteRecargo->SetEnabled(false);
    capaPagos->addWidget(FrmTotales, 4, 0);
    ChkImprimeCobranza = new ui::CheckBox(solapaPagos);
    ChkImprimeCobranza->setObjectName(QStringLiteral("ChkImprimeCobranza"));
    ChkImprimeCobranza->SetCaption(QStringLiteral("&Imprimir Recibo"));
    capaPagos->addWidget(ChkImprimeCobranza, 4, 1, Qt::AlignBottom);

    Frame2 = new QGroupBox(QStringLiteral("FRAME OCULTO"), solapaPagos);
    auto* formRet = new QGridLayout(Frame2);
    // Like the previous helper, but with the row given by the caller. Its boxes sit in a frame
    // that is hidden below; they exist all the same, so their pointers can be used.
    const auto retencion = [&](ui::TextBox*& destino, const char* nombre, const char* titulo, int fila) {
        destino = new ui::TextBox(Frame2);
        destino->setObjectName(QString::fromUtf8(nombre));
        formRet->addWidget(Etiqueta(Frame2, QString::fromUtf8(titulo)), fila, 0);
        formRet->addWidget(destino, fila, 1);
    };
    retencion(TxtTot_RetGan2, "TxtTot_RetGan2", "Retención de Ganancias", 0);
    retencion(TxtTot_RetIB2, "TxtTot_RetIB2", "Retención de Ing.Brutos", 1);
    retencion(TxtTot_RetIVA2, "TxtTot_RetIVA2", "Retencion de IVA", 2);
    Frame2->setVisible(false);
    capaPagos->setColumnStretch(0, 3);
    capaPagos->setColumnStretch(1, 2);
    capaPagos->setRowStretch(3, 1);
    SSTab1->addTab(solapaPagos, QStringLiteral("Carga de &Medios de pago"));

    // ---- the command buttons, below the tabs ----
    // Enter belongs to the boxes' own chain: no button may take it.
    raiz->addWidget(FilaBotones(this,
                                {{&CmdAceptar, QStringLiteral("[F2]  Aceptar"), QStringLiteral("CmdAceptar")},
                                 {&CmdConsulta, QStringLiteral("[F5] Consultar"), QStringLiteral("CmdConsulta")},
                                 {&CmdCancelar, QStringLiteral("[ESC] Cancelar"), QStringLiteral("CmdCancelar")}},
                                false));

    // Tab order: the totals boxes as they stand on screen, then the payment entry.
    QWidget* previo = nullptr;
    // Chains each widget after the one passed before it. With previo null the call only records
    // the widget, which starts a new chain.
    const auto orden = [&previo](QWidget* w) {
        if (previo) QWidget::setTabOrder(previo, w);
        previo = w;
    };
    // Follows each row across the screen: for k = 0 the order is box 14, then 29, then 32.
    for (int k = 0; k < 3; ++k) {
        orden(TxtFields[static_cast<size_t>(14 + k)]);
        orden(TxtFields[static_cast<size_t>(29 + k)]);
        orden(TxtFields[static_cast<size_t>(32 + k)]);
    }
    for (const LineaTotal& l : kIzquierda) {
        orden(TxtFields[static_cast<size_t>(l.caja1)]);
        if (l.caja2 >= 0) orden(TxtFields[static_cast<size_t>(l.caja2)]);
    }
    for (const LineaTotal& l : kDerecha) {
        orden(TxtFields[static_cast<size_t>(l.caja1)]);
        if (l.caja2 >= 0) orden(TxtFields[static_cast<size_t>(l.caja2)]);
    }
    for (int k = 0; k < 5; ++k) {
        orden(TxtFields[static_cast<size_t>(22 + k)]);
        orden(TxtFields[static_cast<size_t>(17 + k)]);
    }
    // Breaks the chain between the tabs: the payment entry isn't tied to the last discount box,
    // which lies on the other page.
    previo = nullptr;
    orden(TxtAux1);
    orden(TxtAux2);
    orden(VistaMSFlexGrid2);
    orden(ChkImprimeCobranza);

    // Events.
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        ui::TextBox* t = TxtFields[i];
        // Copied into each lambda, so a box reports its own TxtFields index whatever the loop does
        // afterwards.
        const int indice = static_cast<int>(i);
        t->SetCausesValidation(true);
        connect(t, &ui::TextBox::GotFocus, this, [this, indice] { TxtFields_GotFocus(indice); });
        connect(t, &ui::TextBox::KeyDown, this,
                [this, indice](int& KeyCode, int Shift) { TxtFields_KeyDown(indice, KeyCode, Shift); });
        connect(t, &ui::TextBox::Validate, this, [this, indice](bool& Cancel) { TxtFields_Validate(indice, Cancel); });
        connect(t, &ui::TextBox::KeyPress, this, [this, indice](int& KeyAscii) { TxtFields_KeyPress(indice, KeyAscii); });
        connect(t, &ui::TextBox::LostFocus, this, [this, indice] { TxtFields_LostFocus(indice); });
    }
    connect(TxtAux1, &ui::TextBox::GotFocus, this, [this] { TxtAux1_GotFocus(); });
    connect(TxtAux1, &ui::TextBox::KeyPress, this, [this](int& KeyAscii) { TxtAux1_KeyPress(KeyAscii); });
    connect(TxtAux2, &ui::TextBox::KeyPress, this, [this](int& KeyAscii) { TxtAux2_KeyPress(KeyAscii); });
    connect(TxtAux1, &ui::TextBox::KeyDown, this, [this](int& KeyCode, int Shift) { TxtAux1_KeyDown(KeyCode, Shift); });
    connect(TxtAux1, &ui::TextBox::LostFocus, this, [this] { TxtAux1_LostFocus(); });
    connect(TxtAux1, &ui::TextBox::Validate, this, [this](bool& Cancel) { TxtAux1_Validate(Cancel); });
    connect(TxtAux2, &ui::TextBox::GotFocus, this, [this] { TxtAux2_GotFocus(); });
    connect(TxtAux2, &ui::TextBox::LostFocus, this, [this] { TxtAux2_LostFocus(); });
    connect(TxtAux2, &ui::TextBox::Validate, this, [this](bool& Cancel) { TxtAux2_Validate(Cancel); });
    connect(txtEdit2, &ui::TextBox::LostFocus, this, [this] { txtEdit2_LostFocus(); });
    connect(VistaMSFlexGrid2, &ui::GridView::EnterCell, this, [this] { MSFlexGrid2_EnterCell(); });
    // Tab changes before the load are ignored, since SSTab1_Click works with values that Form_Load
    // prepares. The 0 passed is a filler: SSTab1_Click doesn't read its argument and asks the
    // control for the current tab.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        if (mCargado) SSTab1_Click(0);
    });
    // The button accepts as F2 does: a failing step never leaves the window half-way.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { vb::RunIgnoringErrors({[this] { CmdAceptar_Click(); }}); });
    connect(CmdConsulta, &QPushButton::clicked, this, [this] { CmdConsulta_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdCargaPercepciones, &QPushButton::clicked, this, [this] { CmdCargaPercepciones_Click(); });
    ConectaGrillaPagos();

    // Key preview: the window sees every key of its controls first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Returns nullptr for a name that no box carries. Callers here mostly pass fixed names from kCajas
// and use the result directly.
ui::TextBox* FrmMvVentasTotales::Campo(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, TxtFields);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------------------------
// Load and life

void FrmMvVentasTotales::AseguraCarga() {
    // Reached from showEvent and from the tab control's hook; whichever comes first does the load.
    if (!mCargado) Form_Load();
}

// Ends one use of the window: the next show runs Form_Load again. CmdCancelar_Click only hides, so
// after a cancel the window still counts as loaded and its load isn't repeated unless Unload is
// called.
void FrmMvVentasTotales::Unload() {
    hide();
    mCargado = false;
}

// Runs numbered steps through RunTrapped, which hands a failing step's error to the handler at the
// end. Many steps use what earlier ones set, so their order is part of the logic: rates first,
// then the base amounts, the calculation, the grids, and last the focus and the automatic accept.
void FrmMvVentasTotales::Form_Load() {
    // Set before the steps, not after. The steps use SSTab1, and a call back into AseguraCarga
    // with the flag still false would start the load again from inside itself. It also lets a tab
    // change during step 15 reach SSTab1_Click.
    mCargado = true;
    // Names passed to these two helpers must exist in kCajas, as the pointer isn't tested. Some
    // callers write them in another letter case, such as "AlicIvaRec" for "AlicIVARec", so the
    // lookup has to ignore case.
    const auto caja = [this](const char* campo) { return Campo(QString::fromLatin1(campo)); };
    const auto texto = [&caja](const char* campo) { return caja(campo)->Text(); };
    const std::vector<vb::TrappedStep> pasos{
        {"1", [this] { ModGlobal::ConfiguraFormulario(this); }},
        {"2",
         [this] {
             kTexto.PreparaFormulario(this, 0);
             mIntentosAceptar = 0;
             mRecargoSumado = vb::Currency();
             mDebitosConRecargo.clear();
         }},
        {"3",
         [this] {
             // A rate given by the caller wins; the setting is used only when the given text
             // converts to zero.
             if (kTexto.TextoACurrency(pAlicIVA) == vb::Currency()) pAlicIVA = ModGlobal::Cfg(QStringLiteral("PIVA"));
         }},
        {"4", [this] { pAlicIVARec = ModGlobal::Cfg(QStringLiteral("PIVARec")); }},
        {"5",
         [this] {
             // Must follow steps 3 and 4, which would otherwise put the configured rates back over
             // these zeros. A caller's "21" also becomes "0" here.
             if (ModGlobal::gCondIvaEmpresa == 5 || ModGlobal::gCondIvaEmpresa == 7) {
                 pAlicIVA = QStringLiteral("0");
                 pAlicIVARec = QStringLiteral("0");
             }
         }},
        {"6", [this] { mMedioPagoContado = ModGlobal::Cfg(QStringLiteral("MedioDePagoContado")); }},
        {"7",
         [this] {
             mUsaDescuentoPorSolapa =
                 ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa")).trimmed());
             mAceptando = false;
             YaPaso = false;
         }},
        {"8",
         [this] {
             // The surcharge rate from step 4 survives only for the conditions "2" and "6". Spaces
             // are ignored, so " 2 " keeps it, while "1" or an empty text sets it to "0".
             const QString c = pCondicionIVA.trimmed();
             if (c != QLatin1String("2") && c != QLatin1String("6")) pAlicIVARec = QStringLiteral("0");
         }},
        {"9", [this] { CmdCargaPercepciones->setVisible(false); }},
        {"10",
         [this, &caja] {
             // With pEsProveedores the net amounts are kept as bases as well. Otherwise the second
             // and third rate lines appear only when their amount is above zero: with pImporteIVA2
             // at 0 the caption and both boxes of that line are hidden.
             if (pEsProveedores) {
                 CmdCargaPercepciones->setVisible(true);
                 mBaseParcial = pParcial;
                 mBaseNetoGravado = pNetoGravado;
                 mBaseNetoGravado1 = pNetoGravado1;
                 mBaseNetoGravado2 = pNetoGravado2;
                 mBaseNetoGravado3 = pNetoGravado3;
                 mBaseNetoNoGravado = pNetoNoGravado;
                 ChkNoPasarACosto->SetVisible(true);
                 ChkNoPasarACosto->SetValue(0);
             } else {
                 const bool dos = pImporteIVA2 > vb::Currency();
                 const bool tres = pImporteIVA3 > vb::Currency();
                 caja("AlicIVA2")->SetVisible(dos);
                 caja("ImpIVA2")->SetVisible(dos);
                 lblTotales[21]->SetVisible(dos);
                 caja("AlicIVA3")->SetVisible(tres);
                 caja("ImpIVA3")->SetVisible(tres);
                 lblTotales[22]->SetVisible(tres);
             }
         }},
        {"11",
         [this] {
             // The bases copy the caller's amounts before step 12 calculates, so the figures as
             // received remain available apart from the working ones. The two flags are raised
             // here so that they are already set when CalcularTotales runs.
             mBaseParcial = pParcial;
             mBaseServicios = pServiciosSinIVA;
             mBaseArticulos = pRepuestosSinIVA;
             mBaseOtrosConceptos = pOtrosSinIVA;
             mRecalcIVA = true;
             mRecalcIVA2 = true;
         }},
        {"12", [this] { CalcularTotales(true, true); }},
        {"13",
         [this] {
             // A blank setting keeps the box's own caption: an amount box without one tells the
             // operator nothing.
             const auto titulo = [](const char* clave, const char* propio) {
                 // The setting is trimmed and put in proper case, so "MANO DE OBRA" is shown as
                 // "Mano De Obra". A setting of spaces alone counts as blank.
                 const QString t = vb::StrConv(ModGlobal::Cfg(QString::fromLatin1(clave)).trimmed(), vb::vbProperCase);
                 return t.isEmpty() ? QString::fromUtf8(propio) : t;
             };
             lbldescServicios->SetCaption(titulo("SolapaServicios", "Servicios"));
             lbldescArticulos->SetCaption(titulo("SolapaArticulos", "Artículos"));
             LblOtrosConceptos->SetCaption(titulo("SolapaOConceptos", "Otros Conceptos"));
         }},
        {"14", [this] { SSTab1->QTabWidget::setTabVisible(1, !pNoHabilitarMediosDePago); }},
        {"15",
         [this] {
             // Opens on the payments tab when step 14 left it visible. If this changes the current
             // tab, currentChanged fires and SSTab1_Click already runs here, before the grids
             // step.
             if (SSTab1->isTabVisible(1)) {
                 SSTab1->setCurrentIndex(1);
                 if (pEsFacturaContado) {
                     lblVuelto->SetBackColor(ui::vbBlack);
                     lblVuelto->SetForeColor(ui::vbWhite);
                     QWidget::setTabOrder(TxtAux1, TxtAux2);
                 }
             }
         }},
        {"16", [this] { InicializaGrids(); }},
        {"17",
         [this] {
             // Called outright because currentChanged fires only on a real change: with the
             // payments tab hidden or already current, nothing else would set the title, the
             // captions and the focus. pCargoMediosDePago is cleared afterwards, so the load
             // itself leaves it false.
             SSTab1_Click(0);
             pCargoMediosDePago = false;
         }},
        {"18",
         [this, &caja] {
             // The general rate boxes are hidden when pTieneTasaIVADiferencial is set.
             caja("AlicIva")->SetVisible(!pTieneTasaIVADiferencial);
             caja("AlicIVARec")->SetVisible(!pTieneTasaIVADiferencial);
             // Replaces the locks from kCajas in both directions: NetoGravado, locked by design,
             // opens for pEsProveedores and is locked again on a later load without it.
             for (const char* c : {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpuestoInt", "NetoGravado", "NetoNoGravado",
                                   "PercepIVA", "PercepIB", "SubServicios", "SubArticulos", "SubOtrosConceptos"})
                 caja(c)->SetLocked(!pEsProveedores);
             // The discounts per line kind need both conditions: the setting read in step 7 and a
             // window that isn't for pEsProveedores. Their captions follow the same value, so no
             // "% Dto" is left beside a hidden box.
             const bool porSolapa = !pEsProveedores && mUsaDescuentoPorSolapa;
             for (const char* c : {"PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3", "ImpDescuento1",
                                   "ImpDescuento2", "ImpDescuento3"})
                 caja(c)->SetVisible(porSolapa);
             for (ui::Label* l : lblPorcDto) l->SetVisible(porSolapa);
         }},
        {"19",
         [this, &texto] {
             // Copies of what the boxes hold at this point. They must come after the calculation
             // in step 12, or they would keep the texts from before it.
             mAntPorcentDescuento = texto("PorcentDescuento");
             mAntPorcentDescuento1 = texto("PorcentDescuento1");
             mAntPorcentDescuento2 = texto("PorcentDescuento2");
             mAntPorcentDescuento3 = texto("PorcentDescuento3");
             mAntAlicIva = texto("AlicIva");
             mAntImporteIVA = texto("ImporteIVA");
             mAntImpIVARec = texto("ImpIVARec");
             mAntImpIVA2 = texto("ImpIVA2");
             mAntImpIVA3 = texto("ImpIVA3");
             mAntImpuestoInt = texto("ImpuestoInt");
             mAntPercepIVA = texto("PercepIVA");
             mAntPercepIB = texto("PercepIb");
             mAntAlicIvaRec = texto("AlicIvaRec");
             mAntAlicIva2 = texto("AlicIVA2");
             mAntAlicIva3 = texto("AlicIVA3");
         }},
        {"20",
         [this, &caja] {
             // Parcial can be entered only with pEsProveedores, a case in which the change label
             // is hidden as well.
             caja("Parcial")->SetEnabled(pEsProveedores);
             if (pEsProveedores) lblVuelto->SetVisible(false);
         }},
        {"21",
         [this, &texto] {
             LBLTOTAL->SetCaption(QStringLiteral("Total :   ") +
                                  ModGlobal::FmtMoneda(texto("TOTAL"), vb::Variant(-1), false));
         }},
        {"22",
         [this] {
             // Also runs for a cash invoice whose payments tab is hidden. The default payment is
             // set first, and the focus then goes to the code box.
             if (SSTab1->isTabVisible(1) || pEsFacturaContado) {
                 MediosPagoDefault();
                 lblVuelto->SetBackColor(ui::vbBlack);
                 lblVuelto->SetForeColor(ui::vbWhite);
                 QWidget::setTabOrder(TxtAux1, TxtAux2);
                 TxtAux1->setFocus();
             }
         }},
        {"23", [this] { RecalculaPercepcion(false); }},
        {"24",
         [this] {
             // The F2 is posted through a zero timer so that it runs from the event loop, once
             // this load and the show that started it have finished. Since a load can also come
             // without a show, the window must be visible by then or nothing is accepted. Using
             // this as context drops the call if the window is destroyed first.
             if (ModGlobal::gAutoCptes)
                 QTimer::singleShot(0, this, [this] {
                     int k = ui::vbKeyF2;
                     if (isVisible()) Form_KeyDown(k, 0);
                 });
         }},
        {"25",
         [this] {
             // Only a rate strictly above 1 counts as foreign currency: 1.00 gives the plain cyan
             // caption, 1.05 the red one with the rate.
             if (pCotizacion > vb::Currency::FromInt(1)) {
                 Label2->SetCaption(QStringLiteral("Medios de Pago - Cotizacion Moneda: ") + vb::CStr(pCotizacion));
                 Label2->SetBackColor(ui::vbRed);
             } else {
                 Label2->SetCaption(QStringLiteral("Medios de Pago"));
                 Label2->SetBackColor(ui::vbCyan);
             }
         }},
        {"26",
         [this] {
             // The setting's name ends in the program's name, so each executable keeps its own
             // choice. Val reads a leading number: "1" ticks the box, while an empty text or "S"
             // gives 0 and leaves it clear.
             const QString v = ModGlobal::Cfg(QStringLiteral("ImprimeRecibo_") + ModGlobal::NombreEjecutable());
             ChkImprimeCobranza->SetValue(vb::Val(v) != 0 ? 1 : 0);
         }},
        {"27", [this] { CargaBotonesPago(); }},
    };
    // An invalid call in a step is ignored. Any other error goes to TratamientoErrores, and its
    // answer is returned to RunTrapped as the decision on how to go on.
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        if (e.Number == vb::ErrInvalidCall) return static_cast<int>(vb::TrapIgnore);
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("Form_Load"));
    });
}

// Runs at every activation of the loaded window, not just the first, so coming back from another
// window moves the focus to SubArticulos again when pTotalManual is set. The key code needs a
// variable because Form_KeyDown takes it by reference.
void FrmMvVentasTotales::Form_Activate() {
    if (pTotalManual)
        if (ui::TextBox* c = Campo(QStringLiteral("SubArticulos"))) c->setFocus();
    if (ModGlobal::gNDAuto) {
        int k = ui::vbKeyF2;
        Form_KeyDown(k, 0);
    }
}

// Common entry for the window's own keys, whether typed or raised by the automatic modes. Each
// action runs through RunIgnoringErrors, so that an error in it doesn't escape into Qt's event
// handling. Only Shift+Enter sets KeyCode to 0; callers that must swallow the other keys do so
// themselves.
void FrmMvVentasTotales::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == ui::vbKeyF5) {
        vb::RunIgnoringErrors({[this] { CmdConsultar(); }});
    } else if (KeyCode == ui::vbKeyEscape) {
        vb::RunIgnoringErrors({[this] { CmdCancelar_Click(); }});
    } else if (KeyCode == ui::vbKeyF2) {
        vb::RunIgnoringErrors({[this] { CmdAceptar_Click(); }});
    } else if (KeyCode == ui::vbKeyReturn && Shift == ui::vbShiftMask) {
        vb::RunIgnoringErrors({[this] {
            // Goes round at the end: with two tabs, index 0 leads to 1 and 1 back to 0. The tab
            // change then triggers SSTab1_Click through currentChanged.
            const int siguiente = SSTab1->currentIndex() >= SSTab1->count() - 1 ? 0 : SSTab1->currentIndex() + 1;
            SSTab1->setCurrentIndex(siguiente);
        }});
        KeyCode = 0;
    }
}

// Brings the window in line with the current tab, and is used both for a real change and by step
// 17 of the load. It asks SSTab1 for the tab, so the argument has no effect.
void FrmMvVentasTotales::SSTab1_Click(int /*PreviousTab*/) {
    vb::RunIgnoringErrors({
        [this] {
            mUsaMultiplesDescuentos =
                ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("UsaMultiplesDescuentosCompras")).trimmed());
        },
        [this] {
            LBLTOTAL->SetCaption(QStringLiteral("Total :   ") +
                                 ModGlobal::FmtMoneda(Campo(QStringLiteral("TOTAL"))->Text(), vb::Variant(-1), false));
        },
        [this] {
            // These controls are only ever hidden here; nothing in this method shows them again.
            if (!pEsProveedores) {
                Frame1->setVisible(false);
                Label1->SetVisible(false);
            }
        },
        [this] {
            if (SSTab1->currentIndex() > 0) {
                setWindowTitle(QStringLiteral("Totales - Carga de Medios de Pago"));
                // With a rate above 1 the amount to collect is converted and replaces the caption
                // set two steps earlier: a pTotal of 100 at 1.5 shows 150. At 1 or less
                // pTotalCobrarComanda is left as it was.
                if (pCotizacion > vb::Currency::FromInt(1)) {
                    pTotalCobrarComanda = pTotal * pCotizacion;
                    LBLTOTAL->SetCaption(QStringLiteral("Total :   ") +
                                         ModGlobal::FmtMoneda(vb::CStr(pTotalCobrarComanda), vb::Variant(-1), false));
                }
                TxtAux1->setFocus();
                MuestraVuelto();
            } else {
                setWindowTitle(QStringLiteral("Totales"));
            }
        },
        [this] { kTexto.PreparaFormulario(this, 0); },
        [this] {
            // Runs last, so this is where the focus is finally placed: the grid on the payments
            // tab, or box 1, the discount percentage, on the totals tab. Box 0 is passed over
            // because it is locked by design.
            if (SSTab1->currentIndex() > 0) {
                MSFlexGrid2->SetCol(0);
                VistaMSFlexGrid2->setFocus();
            } else {
                TxtFields[1]->setFocus();
            }
        },
    });
}

// pAcepto is read straight after Mostrar, so this relies on Mostrar returning only once the dialog
// is finished. If it wasn't accepted, the box keeps its value. CampoValida is called directly to
// give the new amount the same treatment as one the operator typed and left.
void FrmMvVentasTotales::CmdCargaPercepciones_Click() {
    FrmCargaPercepciones& dialogo = FrmCargaPercepciones::Instancia();
    dialogo.Mostrar();
    if (dialogo.pAcepto) {
        ui::TextBox* c = Campo(QStringLiteral("PercepIb"));
        c->SetText(ModGlobal::FmtMoneda(vb::CStr(dialogo.pTotalPercepciones), vb::Variant(-1), false));
        CampoValida(c);
    }
}

void FrmMvVentasTotales::CmdConsulta_Click() { CmdConsultar(); }

// Marks the code box as the active entry, with its text selected so that typing replaces it, and
// moves the grid to its last row, column 0.
void FrmMvVentasTotales::TxtAux1_GotFocus() {
    TxtAux1->SetBackColor(ModGlobal::gColorFondo);
    TxtAux1->SetForeColor(ModGlobal::gColorLetra);
    TxtAux1->SetSelStart(0);
    TxtAux1->SetSelLength(static_cast<int>(TxtAux1->Text().trimmed().size()));
    TxtAux2->SetBackColor(ui::vbWhite);
    MSFlexGrid2->SetCurrentCell(MSFlexGrid2->Rows() - 1, 0);
    TextPropiedades(TxtAux1, 0);
    // Set last on purpose: if moving the current cell raises EnterCell, that handler points
    // mControlActivo at txtEdit2, and this line puts it back.
    mControlActivo = TxtAux1;
}

// Records the box in mUltimoCampo, so other methods can tell which total was entered last, and
// selects its text so that typing replaces the amount.
void FrmMvVentasTotales::TxtFields_GotFocus(int Index) {
    mUltimoCampo = Index;
    ui::TextBox* t = TxtFields[static_cast<size_t>(Index)];
    t->SetBackColor(ModGlobal::gColorFondo);
    t->SetForeColor(ModGlobal::gColorLetra);
    t->selectAll();
    Resalta(Index, true);
}

void FrmMvVentasTotales::txtEdit2_LostFocus() {
    txtEdit2->SetBackColor(ui::vbWhite);
    txtEdit2->SetForeColor(ui::vbBlack);
}

// Entering a cell makes the in-grid editor the active control, in place of TxtAux1, and sets it up
// for the column entered.
void FrmMvVentasTotales::MSFlexGrid2_EnterCell() {
    mControlActivo = txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
}

// The results are set before hide, because a caller waiting for the window may go on as soon as it
// disappears. mCancelando covers the hide itself, so a close or reject arriving during it doesn't
// cancel twice. The load isn't undone: that is Unload's work.
void FrmMvVentasTotales::CmdCancelar_Click() {
    mAceptando = false;
    pImprimirRecibo = false;
    pAcepto = false;
    mCancelando = true;
    hide();
    mCancelando = false;
}

void FrmMvVentasTotales::TxtFields_Validate(int Index, bool& /*Cancel*/) {
    // Leaving a box validates it; the focus is never held.
    CampoValida(TxtFields[static_cast<size_t>(Index)]);
}

// ---------------------------------------------------------------------------------------------
// Qt events

void FrmMvVentasTotales::showEvent(QShowEvent* event) {
    // Loads before the base class handles the event, so the window appears with its amounts
    // already in place.
    AseguraCarga();
    QDialog::showEvent(event);
}

bool FrmMvVentasTotales::event(QEvent* event) {
    // An activation that comes before the load is passed over, as Form_Activate could otherwise
    // send F2 to a window with no data.
    if (event->type() == QEvent::WindowActivate && mCargado) Form_Activate();
    return QDialog::event(event);
}

bool FrmMvVentasTotales::eventFilter(QObject* watched, QEvent* event) {
    // The grid's viewport is handled apart: its columns are refitted on show and resize, and the
    // event still goes on to the viewport. The pointer is tested because events can arrive before
    // the grid has been created.
    if (VistaMSFlexGrid2 && watched == VistaMSFlexGrid2->viewport()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) AjustaColumnasPagos();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        int codigo = ui::VbKeyCode(tecla);
        const int shift = ui::VbShift(tecla);
        // The same four keys are tested in keyPressEvent, so a new window key has to be added in
        // both places as well as in Form_KeyDown. Enter counts only with Shift alone; plain Enter
        // goes on to the control.
        const bool propia = codigo == ui::vbKeyF2 || codigo == ui::vbKeyF5 || codigo == ui::vbKeyEscape ||
                            (codigo == ui::vbKeyReturn && shift == ui::vbShiftMask);
        if (propia) {
            Form_KeyDown(codigo, shift);
            // Consumes the key. Otherwise the control would see it too, and if it ignored it the
            // key would climb to keyPressEvent and run the action a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Covers keys that the filter doesn't catch, such as those delivered to the dialog itself, since
// the filter is installed on its children only. Escape is taken here, before QDialog would turn it
// into a reject.
void FrmMvVentasTotales::keyPressEvent(QKeyEvent* event) {
    int codigo = ui::VbKeyCode(event);
    const int shift = ui::VbShift(event);
    if (codigo == ui::vbKeyF2 || codigo == ui::vbKeyF5 || codigo == ui::vbKeyEscape ||
        (codigo == ui::vbKeyReturn && shift == ui::vbShiftMask)) {
        Form_KeyDown(codigo, shift);
        return;
    }
    // Enter stays with the controls: QDialog would press a default button.
    if (codigo == ui::vbKeyReturn) return;
    QDialog::keyPressEvent(event);
}

void FrmMvVentasTotales::closeEvent(QCloseEvent* event) {
    // Closing by the frame counts as cancelling.
    if (!mCancelando && isVisible()) CmdCancelar_Click();
    // Accepted directly, without QDialog::closeEvent, which would call reject and so go through
    // the cancel path again.
    event->accept();
}

// QDialog::reject isn't called, so no result code is set and rejected isn't emitted: the caller
// learns the outcome from pAcepto.
void FrmMvVentasTotales::reject() {
    if (!mCancelando) CmdCancelar_Click();
}
