/*
 * Shows a modal table of the e-mail rows in V_MA_EMAILMOV whose status does not begin with OK and
 * that are not marked REENVIADO. Mostrar fills the table and then runs the dialog; the buttons and
 * the keys lead to the same handlers. Reenviar and Descartar both find their log row through the
 * ID stored in the current table line, and both end by calling Carga, so the table is rebuilt from
 * the database instead of being edited in place.
 */
#include "transfer/FrmCorreosPendientes.h"

#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include "transfer/FrmEnviar.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order must match the header labels set in the constructor and the textos array in Carga;
// kColumnas stays last because it serves as the column count.
enum Columna { kFecha, kComprobante, kCuenta, kPara, kAsunto, kMotivo, kColumnas };
}

FrmCorreosPendientes::FrmCorreosPendientes(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Correos no enviados"));
    setObjectName(QStringLiteral("FrmCorreosPendientes"));
    auto* raiz = new QVBoxLayout(this);
    Lista = new QTableWidget(0, kColumnas, this);
    Lista->setHorizontalHeaderLabels({QStringLiteral("Fecha y hora"), QStringLiteral("Comprobante"),
                                      QStringLiteral("Cuenta"), QStringLiteral("Para"), QStringLiteral("Asunto"),
                                      QStringLiteral("Motivo")});
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->horizontalHeader()->setStretchLastSection(true);
    Lista->verticalHeader()->setVisible(false);
    raiz->addWidget(Lista, 1);
    auto* botones = new QHBoxLayout;
    cmdReenviar = new QPushButton(QStringLiteral("[F2] Reenviar"), this);
    cmdDescartar = new QPushButton(QStringLiteral("[Supr] Descartar"), this);
    cmdSalir = new QPushButton(QStringLiteral("[ESC] Salir"), this);
    for (QPushButton* b : {cmdReenviar, cmdDescartar, cmdSalir}) {
        // Buttons in a QDialog are auto-default, so without this Enter could press one of them and
        // resend a mail.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    // Index 2 lies between Descartar (1) and Salir (2), so the stretch pushes the exit button to
    // the right edge.
    botones->insertStretch(2, 1);
    raiz->addLayout(botones);
    connect(cmdReenviar, &QPushButton::clicked, this, [this] { Reenviar(); });
    connect(cmdDescartar, &QPushButton::clicked, this, [this] { Descartar(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { close(); });
    resize(980, 420);
}

int FrmCorreosPendientes::Carga() {
    Lista->setRowCount(0);
    ado::Recordset rs;
    // The IS NULL tests are needed because comparing NULL with <> or NOT LIKE is not true in SQL,
    // which would drop those rows. A mail with no status therefore counts as not sent. ID DESC
    // settles the order of rows with the same time.
    QString sql = QStringLiteral(
        "SELECT ID, FECHAHORA, TC, IDCOMPROBANTE, CUENTA, PARA, ASUNTO, STATUS FROM V_MA_EMAILMOV "
        "WHERE TIPO = 'E' AND (CUENTAEMAIL IS NULL OR CUENTAEMAIL <> 'Whatsapp') "
        "AND (STATUS IS NULL OR STATUS NOT LIKE 'OK%') AND REENVIADO = 0 ORDER BY FECHAHORA DESC, ID DESC");
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const UtilTexto util;
    // The state is tested before EOF_, so a recordset that did not open leaves the table empty and
    // Carga returns 0.
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
        const int f = Lista->rowCount();
        Lista->insertRow(f);
        const QDateTime fecha = rs[QStringLiteral("FECHAHORA")].toDateTime();
        const QString id = util.TextoCampo(rs[QStringLiteral("IDCOMPROBANTE")]).trimmed();
        const QString tc = util.TextoCampo(rs[QStringLiteral("TC")]).trimmed();
        QString cpte = tc;
        // An id of 13 or more characters is cut into 4, 8 and the rest: TC "FC" with
        // "000100001234B" shows as "FC 0001-00001234 B". A shorter id is shown whole after the
        // type.
        if (id.size() >= 13)
            cpte += QLatin1Char(' ') + id.left(4) + QLatin1Char('-') + id.mid(4, 8) + QLatin1Char(' ') + id.mid(12);
        else if (!id.isEmpty())
            cpte += QLatin1Char(' ') + id;
        const QString textos[kColumnas] = {fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), cpte,
                                           util.TextoCampo(rs[QStringLiteral("CUENTA")]).trimmed(),
                                           util.TextoCampo(rs[QStringLiteral("PARA")]),
                                           util.TextoCampo(rs[QStringLiteral("ASUNTO")]),
                                           util.TextoCampo(rs[QStringLiteral("STATUS")]).replace(QStringLiteral("\r\n"), QStringLiteral(" "))};
        for (int c = 0; c < kColumnas; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // The row's ID has no column of its own; it travels in the date cell's UserRole, where
            // IdElegido reads it.
            if (c == kFecha) item->setData(Qt::UserRole, rs[QStringLiteral("ID")].toLongLong());
            item->setToolTip(textos[c]);
            Lista->setItem(f, c, item);
        }
    }
    ModGlobal::gDB->CierraRecordset(rs);
    Lista->resizeColumnsToContents();
    // The first row becomes the current one, so the keys have a target straight after each reload.
    if (Lista->rowCount() > 0) Lista->selectRow(0);
    return Lista->rowCount();
}

long FrmCorreosPendientes::IdElegido() const {
    const int f = Lista->currentRow();
    if (f < 0 || !Lista->item(f, kFecha)) return 0;
    return static_cast<long>(Lista->item(f, kFecha)->data(Qt::UserRole).toLongLong());
}

// Copies the log row into local strings, fills a new mail form with them, waits for that form to
// close and reloads the list.
void FrmCorreosPendientes::Reenviar() {
    const long id = IdElegido();
    if (id <= 0) return;
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM V_MA_EMAILMOV WHERE ID = ") + QString::number(id);
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen || rs.EOF_()) {
        ModGlobal::gDB->CierraRecordset(rs);
        return;
    }
    const UtilTexto util;
    // The lambda reads through rs, so each call to it has to come before the recordset is closed.
    const auto campo = [&](const char* n) { return util.TextoCampo(rs[QString::fromLatin1(n)]); };
    const QString de = campo("DE"), para = campo("PARA"), asunto = campo("ASUNTO"), mensaje = campo("MENSAJE");
    const QString adjuntos = campo("ADJUNTO"), tc = campo("TC").trimmed(), idCpte = campo("IDCOMPROBANTE").trimmed();
    QString cuenta = campo("CUENTA").trimmed();
    ModGlobal::gDB->CierraRecordset(rs);

    FrmEnviar form(this);
    // Loading comes before the fields are filled. The form loads once, so its later showEvent does
    // not run the load over the values set below.
    form.Carga();
    form.mIdReenvio = id;
    form.TC = tc;
    form.IdComprobante = idCpte;
    form.Cuenta = cuenta;
    form.Campo(QStringLiteral("De"))->SetText(de);
    form.Campo(QStringLiteral("Para"))->SetText(para);
    form.Campo(QStringLiteral("Asunto"))->SetText(asunto);
    form.SetTextoMensaje(mensaje);
    // The attachments that still exist; a voucher's file that is gone is printed again.
    QStringList quedan;
    bool falta = false;
    // With two paths of which one is gone, quedan keeps the other and falta becomes true. However
    // many files are missing, the voucher is printed once.
    for (const QString& a : adjuntos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (QFileInfo(a.trimmed()).isFile()) quedan << a.trimmed();
        else falta = true;
    }
    if (falta) {
        if (!tc.isEmpty() && !idCpte.isEmpty()) {
            try {
                const QString nuevo = FrmEnviar::ImprimeAdjunto(cuenta.isEmpty() ? idCpte : cuenta, tc, idCpte);
                if (!nuevo.isEmpty()) quedan << nuevo;
            } catch (const vb::VbError& e) {
                // A failed print does not stop the resend: the form still opens, with the reason
                // in its status list and the remaining files attached.
                form.lstStatus->AddItem(QStringLiteral("No se pudo imprimir el comprobante de nuevo: ") + e.Description);
            }
        } else {
            form.lstStatus->AddItem(QStringLiteral("El adjunto ya no existe y el correo no tiene comprobante: se envía sin él."));
        }
    }
    form.txtAttach->SetText(quedan.join(QLatin1Char(';')));
    form.archAdjunto = form.txtAttach->Text();
    form.MostrarAntes = true;
    // Returns once the form has closed, which is why it can live on the stack and why the reload
    // after it sees what the send wrote.
    form.MuestraYEspera();
    Carga();
}

// Discarding deletes nothing: it sets REENVIADO to 1, which takes the row out of the query in
// Carga while it stays in the log.
void FrmCorreosPendientes::Descartar() {
    const long id = IdElegido();
    if (id <= 0) return;
    const int f = Lista->currentRow();
    const QString para = Lista->item(f, kPara) ? Lista->item(f, kPara)->text() : QString();
    if (ui::MsgBox(QStringLiteral("¿Descarta el correo a ") + para + QStringLiteral("? No se enviará."),
                   ui::vbYesNo | ui::vbQuestion, QStringLiteral("Correos no enviados")) != ui::vbYes)
        return;
    QString sql = QStringLiteral("UPDATE V_MA_EMAILMOV SET REENVIADO = 1 WHERE ID = ") + QString::number(id);
    ModGlobal::gDB->EjecutaConsultaSQL(sql);
    Carga();
}

void FrmCorreosPendientes::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2: Reenviar(); return;
    case Qt::Key_Delete: Descartar(); return;
    case Qt::Key_Escape: close(); return;
    default: QDialog::keyPressEvent(e);
    }
}

void FrmCorreosPendientes::Mostrar() {
    Carga();
    ui::Op().ShowModal(QStringLiteral("FrmCorreosPendientes"), this, [this] { return exec(); });
}
