// The station work-mode dialog: reads and writes the per-computer settings of the mode, the
// usual voucher type and the folder of the electronic-voucher report files.
#include "voucher/inicio/frmModoTrabajo.h"
#include "common/UtilObjetos.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace {
using ModGlobal::Cfg;
QString Equipo() { return UtilSistema().NombreEquipo().toUpper(); }
QString ClaveCpte() { return voucher::ClaveCpteEstacion(UtilSistema().NombreEquipo()); }
// One key for each station: a computer named caja1 uses "CAJA1_RUTA_FORMULARIOS_EFACTURA".
QString ClaveRuta() { return Equipo().trimmed() + QStringLiteral("_RUTA_FORMULARIOS_EFACTURA"); }

// Buttons of which one at a time is down, each of them reached by Tab: Qt gives the Tab focus of
// an exclusive group to its checked button only, so the exclusion is kept here instead.
void UnoPorVez(const std::vector<QAbstractButton*>& botones) {
    for (QAbstractButton* b : botones) {
        // Radio buttons are exclusive by default; left on, Qt would apply its own exclusion and
        // its Tab rule again.
        b->setAutoExclusive(false);
        // The list is captured by value because the callers pass a temporary that is gone once
        // this function returns.
        QObject::connect(b, &QAbstractButton::toggled, b, [botones, b](bool on) {
            // Releasing the other buttons makes each of them emit toggled(false), which stops here
            // and ends the chain.
            if (!on) return;
            for (QAbstractButton* otro : botones)
                if (otro != b) otro->setChecked(false);
        });
        // Pressed again, the button stays down, as in an exclusive group.
        QObject::connect(b, &QAbstractButton::clicked, b, [b] {
            // The press has already released the button when clicked arrives, so it is put down
            // again here. No button is down until the first one is chosen by code or by hand.
            if (!b->isChecked()) b->setChecked(true);
        });
    }
}
}  // namespace

// Only builds the controls and their connections; the stored settings are read in Form_Load.
// Widgets and layouts belong to their Qt parents, so the member pointers are never deleted here.
frmModoTrabajo::frmModoTrabajo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmModoTrabajo"));
    setWindowTitle(QStringLiteral("Configuración modo de trabajo "));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);

    auto* modo = new QGroupBox(QStringLiteral("Modo de trabajo para este equipo"), this);
    auto* mv = new QVBoxLayout(modo);
    lblcfggral = new ui::Label(modo);
    mv->addWidget(lblcfggral);
    // Each option has its mnemonic, so the dialog is worked by the keyboard alone.
    const char* modos[] = {"Modo &PUNTO DE VENTA", "Modo c&ompleto", "&Tomar configuración general"};
    // The position is the meaning: 0 is stored as "P", 1 as "N" and 2 as an empty setting.
    // Form_Load and CmdAceptar_Click rely on the same order.
    for (int i = 0; i < 3; ++i) {
        optmodo[i] = new ui::OptionButton(modo);
        optmodo[i]->SetCaption(QString::fromUtf8(modos[i]));
        mv->addWidget(optmodo[i]);
    }
    UnoPorVez({optmodo[0], optmodo[1], optmodo[2]});
    v->addWidget(modo);

    auto* tc = new QHBoxLayout();
    auto* habitual = new QLabel(QStringLiteral("Tipo de comprobante &habitual"), this);
    tc->addWidget(habitual);
    // These captions are also data: OptTC2_Click writes them into the type box without the "&", so
    // changing a caption changes the code that is stored.
    const char* tipos[] = {"T&K", "&FP", "&eFC", "&RM"};
    for (int i = 0; i < 4; ++i) {
        OptTC2[i] = new QPushButton(QString::fromUtf8(tipos[i]), this);
        OptTC2[i]->setCheckable(true);
        tc->addWidget(OptTC2[i]);
    }
    UnoPorVez({OptTC2[0], OptTC2[1], OptTC2[2], OptTC2[3]});
    // Connected after UnoPorVez on purpose of order: Qt runs slots in the order they were
    // connected, so a button pressed while down is already down again when OptTC2_Click checks it,
    // and its code is written once more.
    for (int i = 0; i < 4; ++i) connect(OptTC2[i], &QPushButton::clicked, this, [this, i] { OptTC2_Click(i); });
    txtCpteDef = new ui::TextBox(this);
    txtCpteDef->setMaximumWidth(80);
    // The label's mnemonic moves the focus to its buddy, which can be set only once the text box
    // exists.
    habitual->setBuddy(txtCpteDef);
    tc->addWidget(txtCpteDef);
    v->addLayout(tc);

    auto* formato = new QGroupBox(QStringLiteral("Formato de impresión "), this);
    auto* fh = new QHBoxLayout(formato);
    OptA4 = new ui::OptionButton(formato);
    OptA4->SetCaption(QStringLiteral("A&4"));
    Opt58 = new ui::OptionButton(formato);
    Opt58->SetCaption(QStringLiteral("&58MM"));
    Opt80 = new ui::OptionButton(formato);
    Opt80->SetCaption(QStringLiteral("&80MM"));
    OptPersonalizado = new ui::OptionButton(formato);
    OptPersonalizado->SetCaption(QStringLiteral("Per&sonalizado"));
    for (ui::OptionButton* o : {OptA4, Opt58, Opt80, OptPersonalizado}) fh->addWidget(o);
    UnoPorVez({OptA4, Opt58, Opt80, OptPersonalizado});
    v->addWidget(formato);

    // The row fills cmdAceptar and cmdCancelar through the addresses given, so the two connections
    // below have to come after it.
    v->addWidget(FilaBotones(this,
                             {{&cmdAceptar, QStringLiteral("&Aceptar"), QString()},
                              {&cmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                             true));
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void frmModoTrabajo::Form_Load() {
    cargado_ = true;
    // "P" and "N" count in any case; an empty or other value selects the general setting.
    const QString modo = Cfg(voucher::ClaveModoTpv(Equipo())).trimmed();
    if (modo.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        optmodo[0]->SetValue(true);
    else if (modo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        optmodo[1]->SetValue(true);
    else
        optmodo[2]->SetValue(true);
    txtCpteDef->SetText(Cfg(ClaveCpte()).trimmed());
    // An empty format is stored as custom at once, so opening the dialog can write a setting even
    // if it is then cancelled. The next test reads the setting again and sees that value.
    if (Cfg(QStringLiteral("FormatoImpresionEfactura")).trimmed().isEmpty())
        ModGlobal::GrabaCfg(QStringLiteral("FormatoImpresionEfactura"), QStringLiteral("PERSONALIZADO"));
    if (Cfg(QStringLiteral("FormatoImpresionEfactura")).compare(QLatin1String("PERSONALIZADO"), Qt::CaseInsensitive) != 0) {
        const QString ruta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"));
        // The format is worked out from the folder's path. "80" is looked for first, so a path
        // holding both numbers selects 80MM, and one with neither, or an empty one, selects A4.
        if (ruta.contains(QLatin1String("80"), Qt::CaseInsensitive))
            Opt80->SetValue(true);
        else if (ruta.contains(QLatin1String("58"), Qt::CaseInsensitive))
            Opt58->SetValue(true);
        else
            OptA4->SetValue(true);
    } else {
        OptPersonalizado->SetValue(true);
    }
    const bool general = ModGlobal::CfgEsSI(QStringLiteral("ModoTPVConsFinal"));
    lblcfggral->SetCaption(QStringLiteral("Configuración General Modo : ") +
                           (general ? QStringLiteral("PUNTO DE VENTA") : QStringLiteral("NORMAL")));
}

void frmModoTrabajo::OptTC2_Click(int Index) {
    // The caption without its mnemonic is the type's code.
    QPushButton* boton = OptTC2[static_cast<size_t>(Index)];
    // "T&K" gives "TK" and "&eFC" gives "eFC", case kept. The box stays editable, so a code
    // without a button can be typed.
    if (boton->isChecked()) txtCpteDef->SetText(QString(boton->text()).remove(QLatin1Char('&')));
}

void frmModoTrabajo::CmdAceptar_Click() {
    // The third option stores an empty text, which Form_Load reads back as the general setting.
    const QString modo = optmodo[0]->Value() ? QStringLiteral("P") : optmodo[1]->Value() ? QStringLiteral("N") : QString();
    ModGlobal::GrabaCfg(voucher::ClaveModoTpv(Equipo()), modo);
    // What counts is the text in the box, not which type button is down.
    ModGlobal::GrabaCfg(ClaveCpte(), txtCpteDef->Text().trimmed());
    // The folder names are appended directly, so the program folder must already end in a
    // separator here.
    QString carpeta = UtilTexto().TerminaCarpeta(errorlog::CarpetaPrograma());
    if (Opt80->Value())
        carpeta += QStringLiteral("RPTS_EFACTURA80MM/");
    else if (Opt58->Value())
        carpeta += QStringLiteral("RPTS_EFACTURA58MM/");
    else if (OptA4->Value())
        carpeta += QStringLiteral("RPTS_EFACTURA/");
    else {
        // With the custom format, or none chosen, no folder is written and the stored one stays;
        // the mode and the voucher type have been saved by then.
        hide();
        return;
    }
    ModGlobal::GrabaCfg(ClaveRuta(), carpeta);
    hide();
}

// Stores nothing, but the controls keep their choices, and as Mostrar loads only once the next
// showing starts from them.
void frmModoTrabajo::CmdCancelar_Click() { hide(); }

void frmModoTrabajo::Mostrar(frmModoTrabajo& dialogo) {
    if (!dialogo.Cargado()) dialogo.Form_Load();
    // Both buttons close with hide(), which ends exec() without an accepted result, so the outcome
    // is seen only in the stored settings.
    ui::Op().ShowModal(QStringLiteral("frmModoTrabajo"), &dialogo, [&dialogo] { return dialogo.exec(); });
}
