// The fiscal printer's utility window: the state read from the printer, the reports listed, the
// Z confirmed first, the simulator's faults written into its state.
#include "fiscal/PRNFiscal.h"
#include "data/ModGlobal_Estacion.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "platform/ui/Operator.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Controlador Fiscal");
}

PRNFiscal::PRNFiscal(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Utilidades del Controlador Fiscal"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    // For the station's own printer this call also loads the record whose port is read next, so
    // the order matters. It gives null when no printer is configured.
    fiscal::ImpresoraFiscal* impresora = Rt_PrnFiscal::Impresora();
    QString puerto = ModGlobal::gRegImpresoraFiscal.Puerto.trimmed();
    // The same default that ImpresoraConectada applies, so the label names the port that is really
    // opened.
    if (puerto.isEmpty()) puerto = QStringLiteral("COM1");
    lblModelo = new QLabel(impresora ? QStringLiteral("Modelo: ") + impresora->Modelo() + QStringLiteral("    Puerto: ") + puerto
                                     : QStringLiteral("Este equipo no tiene controlador fiscal configurado"),
                           this);
    raiz->addWidget(lblModelo);
    auto* cuerpo = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Estado"), this));
    lstEstado = new QListWidget(this);
    lstEstado->setObjectName(QStringLiteral("lstEstado"));
    izquierda->addWidget(lstEstado);
    cuerpo->addLayout(izquierda, 2);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Informe"), this));
    lstInforme = new QListWidget(this);
    lstInforme->setObjectName(QStringLiteral("lstInforme"));
    derecha->addWidget(lstInforme);
    cuerpo->addLayout(derecha, 3);
    raiz->addLayout(cuerpo);
    // A cast from null gives null, so a station without a printer gets no fault boxes either. Both
    // pointers then stay null, and chkFallas_Click, which uses them, is connected only in this
    // block.
    if (dynamic_cast<fiscal::ImpresoraFiscalSimulada*>(impresora)) {
        auto* fallas = new QHBoxLayout;
        // The faults are asked of the class, not of this printer object, so the boxes open with
        // the values now in force.
        const fiscal::FallasSimulador f = fiscal::ImpresoraFiscalSimulada::Fallas();
        chkSinPapel = new QCheckBox(QStringLiteral("Sin papel"), this);
        chkSinPapel->setChecked(f.SinPapel);
        chkSinComunicacion = new QCheckBox(QStringLiteral("Sin comunicación"), this);
        chkSinComunicacion->setChecked(f.SinComunicacion);
        for (QCheckBox* c : {chkSinPapel, chkSinComunicacion}) {
            fallas->addWidget(c);
            // The clicked signal follows the user's action and is not sent by setChecked, so
            // setting a box from code does not write the faults back.
            connect(c, &QCheckBox::clicked, this, [this] { chkFallas_Click(); });
        }
        fallas->addStretch();
        raiz->addLayout(fallas);
    }
    auto* botones = new QHBoxLayout;
    cmdInformeX = new QPushButton(QStringLiteral("Informe X"), this);
    cmdCierreZ = new QPushButton(QStringLiteral("Cierre Z"), this);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar comprobante abierto"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    for (QPushButton* b : {cmdInformeX, cmdCierreZ, cmdCancelar, cmdCerrar}) {
        // In a dialog Enter would otherwise press an auto-default button, and here that could
        // start a report by accident.
        b->setAutoDefault(false);
        // Without a printer only the closing button stays enabled.
        b->setEnabled(impresora != nullptr || b == cmdCerrar);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(cmdInformeX, &QPushButton::clicked, this, [this] { cmdInformeX_Click(); });
    connect(cmdCierreZ, &QPushButton::clicked, this, [this] { cmdCierreZ_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    resize(1000, 420);
    // This may be the first use of the printer, in which case it opens the connection before the
    // window is shown.
    ActualizaEstado();
}

// The window is deleted as soon as ShowModal returns, so nothing may keep the pointer beyond that
// call.
void PRNFiscal::Muestra(QWidget* parent) {
    auto* w = new PRNFiscal(parent);
    ui::Op().ShowModal(QStringLiteral("PRNFiscal"), w, [w] { return w->exec(); });
    delete w;
}

void PRNFiscal::ActualizaEstado() {
    lstEstado->clear();
    // The list stays empty here; the label at the top already tells that there is no printer.
    if (!Rt_PrnFiscal::Impresora()) return;
    fiscal::EstadoFiscal e;
    QString mensaje;
    // A failed connection and a failed query look the same here: not connected, followed by the
    // text that came back.
    if (!Rt_PrnFiscal::Estado(e, mensaje)) {
        lstEstado->addItem(QStringLiteral("Conectado: No"));
        lstEstado->addItem(mensaje);
        return;
    }
    const auto siNo = [](bool b) { return b ? QStringLiteral("Sí") : QStringLiteral("No"); };
    lstEstado->addItem(QStringLiteral("Conectado: ") + siNo(e.Conectado));
    lstEstado->addItem(QStringLiteral("Papel: ") + (e.ConPapel ? QStringLiteral("Sí") : QStringLiteral("Sin papel")));
    lstEstado->addItem(QStringLiteral("Comprobante abierto: ") + siNo(e.CpteAbierto));
    lstEstado->addItem(QStringLiteral("Fecha fiscal: ") + e.Fecha.toString(QStringLiteral("dd/MM/yyyy")));
    lstEstado->addItem(QStringLiteral("Punto de venta: ") + e.PuntoVenta);
    // Clases() fixes the order, and a class the printer did not report gets no line. A last number
    // of 57 is shown as 00000057.
    for (const QString& clase : fiscal::Clases())
        if (e.UltimosNumeros.contains(clase))
            lstEstado->addItem(QStringLiteral("Último ") + fiscal::DescripcionClase(clase) + QStringLiteral(": ") +
                               QString::number(e.UltimosNumeros.value(clase)).rightJustified(8, QLatin1Char('0')));
}

// Shared end of the X and Z reports. On failure the lines of the previous report stay listed. The
// state is read again in both cases, because a report can change it and a failure may mean lost
// paper or connection.
void PRNFiscal::MuestraInforme(bool hecho, const fiscal::InformeFiscal& informe, const QString& mensaje) {
    if (!hecho) {
        ui::MsgBox(mensaje, ui::vbCritical, kTitulo);
    } else {
        lstInforme->clear();
        lstInforme->addItems(informe.Lineas);
    }
    ActualizaEstado();
}

// The X report runs at once, while the Z below asks for confirmation.
void PRNFiscal::cmdInformeX_Click() {
    fiscal::InformeFiscal informe;
    QString mensaje;
    const bool hecho = Rt_PrnFiscal::InformeX(informe, mensaje);
    MuestraInforme(hecho, informe, mensaje);
}

void PRNFiscal::cmdCierreZ_Click() {
    // The second button, No, is the default, so a stray Enter does not close the fiscal day. An
    // answer other than Yes leaves before the printer is touched.
    if (ui::MsgBox(QStringLiteral("¿Emite el cierre Z de la jornada fiscal?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTitulo) != ui::vbYes)
        return;
    fiscal::InformeFiscal informe;
    QString mensaje;
    const bool hecho = Rt_PrnFiscal::CierreZ(informe, mensaje);
    MuestraInforme(hecho, informe, mensaje);
}

// CancelaAbierto gives no result back, so the refreshed state, with its open voucher line, is
// where the operator sees the outcome.
void PRNFiscal::cmdCancelar_Click() {
    Rt_PrnFiscal::CancelaAbierto();
    ActualizaEstado();
}

void PRNFiscal::chkFallas_Click() {
    // The present faults are read first and only these two fields replaced, so other fields of the
    // structure would keep their values. They must be stored before the state is refreshed, or the
    // list would show the printer as it was.
    fiscal::FallasSimulador f = fiscal::ImpresoraFiscalSimulada::Fallas();
    f.SinPapel = chkSinPapel->isChecked();
    f.SinComunicacion = chkSinComunicacion->isChecked();
    fiscal::ImpresoraFiscalSimulada::FijaFallas(f);
    ActualizaEstado();
}
