/*
 * Lets the operator work on an FTP server's folders through one cFTP client. The constructor
 * builds the controls, connects them, creates the client and restores the last settings; after
 * that the button handlers take the selected row from Seleccion, call the client and show its last
 * error when it fails. CargaLista rebuilds the list from the client's current folder, so handlers
 * that change something end by calling it. The window opened by Abre is remembered in a guarded
 * pointer that empties itself when the window closes, and closing also ends the connection.
 */
#include "transfer/frmMainFTP.h"

#include "common/UtilIni.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Variant.h"
#include "transfer/cFTP.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// A QPointer becomes null by itself when the window is destroyed on closing, which is how Abre
// knows that it must build a new one. A plain pointer would be left dangling.
QPointer<frmMainFTP>& Ventana() {
    static QPointer<frmMainFTP> v;
    return v;
}

const QString kSeccion = QStringLiteral("Settings");

QString Ajuste(const char* clave) { return UtilIni().LeeAjuste(QLatin1String(frmMainFTP::kAlmacen), kSeccion, QLatin1String(clave)); }
// Writes to the same store and section that Ajuste reads, so what a connection saves is what the
// next window starts with.
void Graba(const char* clave, const QString& valor) {
    UtilIni().GrabaAjuste(QLatin1String(frmMainFTP::kAlmacen), kSeccion, QLatin1String(clave), valor);
}

// "host:port" or "host" (port 21).
void Servidor(const QString& texto, QString& host, QString& puerto) {
    host = texto.trimmed();
    puerto = QStringLiteral("21");
    const qsizetype dos = host.lastIndexOf(QLatin1Char(':'));
    // A port is split off only when there is exactly one colon, not in first place, and a number
    // follows: "host:2121" gives "host" and "2121". With several colons, or with "host:abc", the
    // text stays whole and the port stays 21.
    if (dos > 0 && dos == host.indexOf(QLatin1Char(':'))) {
        const QString p = host.mid(dos + 1);
        bool ok = false;
        p.toInt(&ok);
        if (ok) {
            puerto = p;
            host.truncate(dos);
        }
    }
}

QString Segundos(const QElapsedTimer& t) { return vb::Format(t.elapsed() / 1000.0, QStringLiteral("###,##0.00")); }

// A transfer of the window's: the bar shown while it runs (it does not run without a local file),
// then the seconds it took between `antes` and `despues`, or the client's error; the list read
// again.
void Transfiere(frmMainFTP& w, const QString& local, const std::function<bool()>& transfiere, const QString& antes,
                const QString& despues) {
    w.pb->setVisible(true);
    if (!local.isEmpty()) {
        QElapsedTimer reloj;
        reloj.start();
        // The message text, with its elapsed time, is put together before the box opens, so the
        // time the operator takes to answer is not counted.
        if (transfiere())
            ui::MsgBox(antes + Segundos(reloj) + despues);
        else
            ui::MsgBox(w.mFTP->GetLastErrorMessage());
    }
    w.pb->setVisible(false);
    w.CargaLista();
}

}  // namespace

frmMainFTP::frmMainFTP(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    // Closing destroys the window and its children, the client among them, so a pointer taken from
    // Abre must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resize(ui::TwipsToPixelsX(8925, this), ui::TwipsToPixelsY(7185, this));

    auto* conexion = new QGroupBox(QStringLiteral("Propiedades de Conexion"), this);
    txtServer = new QLineEdit;
    txtUser = new QLineEdit;
    txtPassword = new QLineEdit;
    txtPassword->setEchoMode(QLineEdit::Password);
    TxtProxy = new QLineEdit;
    TxtProxyPass = new QLineEdit;
    TxtProxy->setEchoMode(QLineEdit::Password);
    TxtProxyPass->setEchoMode(QLineEdit::Password);
    // Controls created without a parent are adopted by the group box when its layout takes them
    // in, so they are destroyed along with the window.
    auto* g = new QGridLayout(conexion);
    g->addWidget(new QLabel(QStringLiteral("Server:")), 0, 0);
    g->addWidget(txtServer, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Usuario:")), 1, 0);
    g->addWidget(txtUser, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Password:")), 2, 0);
    g->addWidget(txtPassword, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Proxy:")), 0, 2);
    g->addWidget(TxtProxy, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Password:")), 1, 2);
    g->addWidget(TxtProxyPass, 1, 3);
    cmdConnect = new QPushButton(QStringLiteral("&Conectar"));
    cmdDisconnect = new QPushButton(QStringLiteral("&Desconectar"));
    g->addWidget(cmdConnect, 2, 2);
    g->addWidget(cmdDisconnect, 2, 3);

    auto* tipo = new QGroupBox(QStringLiteral("Modo de Transferecia de archivos"));
    optBin = new QRadioButton(QStringLiteral("Transferencia de archivos binarios"));
    optAscii = new QRadioButton(QStringLiteral("Transferencia de archivos ASCII"));
    auto* vt = new QVBoxLayout(tipo);
    vt->addWidget(optBin);
    vt->addWidget(optAscii);
    // Radio buttons exclude each other among siblings of one parent. The two pairs need separate
    // boxes, or choosing a connection mode would clear the transfer type.
    auto* modo = new QGroupBox(QStringLiteral("Modo de conexion"));
    optActive = new QRadioButton(QStringLiteral("Conexion Activa"));
    optPassive = new QRadioButton(QStringLiteral("Conexion Pasiva"));
    auto* vm = new QVBoxLayout(modo);
    vm->addWidget(optActive);
    vm->addWidget(optPassive);
    g->addWidget(tipo, 3, 0, 1, 2);
    g->addWidget(modo, 3, 2, 1, 2);

    TxtDir = new QLineEdit;
    lv = new QTreeWidget;
    lv->setRootIsDecorated(false);
    lv->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Last Accessed"),
                         QStringLiteral("Attributes")});
    lv->header()->resizeSection(0, ui::TwipsToPixelsX(2800, this));
    cmdDownload = new QPushButton(QStringLiteral("Bajar Archivo del Servidor"));
    cmdDelete = new QPushButton(QStringLiteral("Eliminar Item"));
    cmdRefresh = new QPushButton(QStringLiteral("Refrescar Lista"));
    cmdUpload = new QPushButton(QStringLiteral("Subir Archivo al Server"));
    cmdRename = new QPushButton(QStringLiteral("Renombrar Archivo"));
    cmdCreateDir = new QPushButton(QStringLiteral("Crear un Directorio"));
    pb = new QProgressBar;
    pb->setVisible(false);
    auto* botones = new QGridLayout;
    botones->addWidget(cmdDownload, 0, 0);
    botones->addWidget(cmdDelete, 0, 1);
    botones->addWidget(cmdRefresh, 0, 2);
    botones->addWidget(cmdUpload, 1, 0);
    botones->addWidget(cmdRename, 1, 1);
    botones->addWidget(cmdCreateDir, 1, 2);

    auto* v = new QVBoxLayout(this);
    v->addWidget(conexion);
    v->addWidget(TxtDir);
    v->addWidget(lv, 1);
    v->addLayout(botones);
    v->addWidget(pb);

    connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
    connect(cmdDisconnect, &QPushButton::clicked, this, [this] { cmdDisconnect_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdCreateDir, &QPushButton::clicked, this, [this] { cmdCreateDir_Click(); });
    connect(TxtDir, &QLineEdit::returnPressed, this, [this] { TxtDir_Enter(); });
    connect(lv, &QTreeWidget::itemDoubleClicked, this, [this] { lv_DblClick(); });
    // The four radio handlers use mFTP, which does not exist yet at this point. No button may be
    // checked until the client has been created, which is why the defaults come last.
    connect(optActive, &QRadioButton::toggled, this, [this](bool on) { if (on) mFTP->SetModeActive(); });
    connect(optPassive, &QRadioButton::toggled, this, [this](bool on) { if (on) mFTP->SetModePassive(); });
    connect(optBin, &QRadioButton::toggled, this, [this](bool on) { if (on) mFTP->SetTransferBinary(); });
    connect(optAscii, &QRadioButton::toggled, this, [this](bool on) { if (on) mFTP->SetTransferASCII(); });

    // Load.
    mFTP = new cFTP(this);
    // The client is a child of the window, so it lives as long as the bar that Progreso moves.
    connect(mFTP, &cFTP::FileTransferProgress, this, [this](qint64 a, qint64 t) { Progreso(a, t); });
    txtServer->setText(Ajuste("Server"));
    txtUser->setText(Ajuste("User"));
    const QString guardada = Ajuste("Password");
    // A value the per-user key cannot read is a password stored in clear earlier.
    const std::optional<QString> clara = guardada.isEmpty() ? std::optional<QString>() : secrets::UnprotectFromBase64(guardada);
    // An empty setting skips the decryption and leaves the box empty; otherwise the decrypted text
    // is shown, or the stored one as it is when it cannot be decrypted. The next successful
    // connection stores it protected.
    txtPassword->setText(clara ? *clara : guardada);
    optPassive->setChecked(true);
    optBin->setChecked(true);
    // Checking the buttons already reaches the client through their toggled signals; these two
    // calls state the same defaults directly, so the client's modes do not depend on a signal
    // having fired.
    mFTP->SetModePassive();
    mFTP->SetTransferBinary();
    setWindowTitle(QStringLiteral("No Conectado."));
}

frmMainFTP::~frmMainFTP() = default;

// Keeps a single window: a second call brings the existing one to the front with its connection
// and list as they were.
frmMainFTP* frmMainFTP::Abre() {
    if (!Ventana()) Ventana() = new frmMainFTP;
    Ventana()->show();
    Ventana()->raise();
    return Ventana();
}

void frmMainFTP::Cierra() {
    if (Ventana()) Ventana()->close();
}

frmMainFTP* frmMainFTP::Abierta() { return Ventana().data(); }

void frmMainFTP::closeEvent(QCloseEvent* e) {
    // Disconnects while the client still exists; it is destroyed with the window after the close
    // is accepted.
    mFTP->CloseConnection();
    QWidget::closeEvent(e);
}

void frmMainFTP::cmdConnect_Click() {
    QString host, puerto;
    Servidor(txtServer->text(), host, puerto);
    bool ok = false;
    // A connection can fail by returning false or by raising an error. Both end in the same
    // message, with title, list and saved settings untouched.
    try {
        ok = mFTP->OpenConnection(host, txtUser->text(), txtPassword->text(), puerto);
    } catch (const vb::VbError&) {
        ok = false;
    }
    if (!ok) {
        ui::MsgBox(QStringLiteral("No se pudo conectar"), ui::vbCritical, QStringLiteral("Aviso al Operador"));
        return;
    }
    mFTP->SetFTPDirectory(QStringLiteral("/"));
    setWindowTitle(QStringLiteral("Conectado a ") + txtServer->text() + QStringLiteral(" como ") + txtUser->text()
                   + QStringLiteral(" a la hora: ") + vb::CStr(vb::Variant(vb::Now())));
    CargaLista();
    // Saved only after a successful connection, so a mistyped server does not replace the last
    // good one. The text is kept as typed, port included, because Servidor splits it again next
    // time.
    Graba("Server", txtServer->text());
    Graba("User", txtUser->text());
    Graba("Password", secrets::ProtectToBase64(txtPassword->text()));
}

void frmMainFTP::cmdDisconnect_Click() {
    mFTP->CloseConnection();
    lv->clear();
    setWindowTitle(QStringLiteral("No Conectado"));
}

void frmMainFTP::cmdRefresh_Click() { CargaLista(); }

void frmMainFTP::TxtDir_Enter() {
    // The list is read again only if the server accepted the folder; otherwise the box keeps what
    // was typed.
    if (mFTP->SetFTPDirectory(TxtDir->text().trimmed())) CargaLista();
}

bool frmMainFTP::Seleccion(QString& nombre, bool& carpeta, bool& padre) const {
    const QTreeWidgetItem* i = lv->currentItem();
    // An item can be current without being selected, so both are required. On false the three
    // outputs have no meaning.
    if (!i || !i->isSelected()) return false;
    nombre = i->text(0);
    // Only the first row counts as the parent entry, where CargaLista puts it. The cast is needed
    // because indexOfTopLevelItem takes a non-const pointer; the item is not changed.
    padre = lv->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(i)) == 0 && nombre == QLatin1String("..");
    // The parent entry also counts as a folder, so handlers meant for files need to test only this
    // flag.
    carpeta = padre || i->data(0, Qt::UserRole).toBool();
    return true;
}

void frmMainFTP::lv_DblClick() {
    QString nombre;
    bool carpeta = false, padre = false;
    if (Seleccion(nombre, carpeta, padre)) {
        // Tested before the folder flag, which is true for this row as well.
        if (padre)
            mFTP->SetFTPDirectory(QStringLiteral(".."));
        else if (carpeta)
            mFTP->SetFTPDirectory(nombre);
        else
            cmdDownload_Click();
    }
    CargaLista();
}

void frmMainFTP::cmdDownload_Click() {
    QString nombre;
    bool carpeta = false, padre = false;
    if (!Seleccion(nombre, carpeta, padre) || carpeta) return;
    QString local = ui::Op().GuardarArchivo(QStringLiteral("Todos los archivos (*)"), QStringLiteral("Guardar archivo"), nombre);
    // The function captures local variables by reference, which holds because Transfiere runs it
    // before returning. A cancelled dialog gives an empty path, and then it is not run at all.
    Transfiere(
        *this, local,
        [&] {
            QString remoto = nombre;
            return mFTP->FTPDownloadFile(local, remoto);
        },
        QStringLiteral("Bajada completada en "), QStringLiteral(" Segundos."));
}

void frmMainFTP::cmdUpload_Click() {
    QString local = ui::Op().ElegirArchivo(QStringLiteral("Todos los archivos (*)"), QStringLiteral("Subir archivo"));
    Transfiere(
        *this, local,
        [&] {
            // Only the file name is sent, so the file lands in the server's current folder:
            // "C:/tmp/a.txt" arrives as "a.txt".
            QString remoto = QFileInfo(local).fileName();
            return mFTP->FTPUploadFile(local, remoto);
        },
        QStringLiteral("Subida de archivos completa en "), QStringLiteral(" segundos."));
}

void frmMainFTP::cmdRename_Click() {
    QString nombre;
    bool carpeta = false, padre = false;
    if (!Seleccion(nombre, carpeta, padre) || carpeta) return;
    const QString nuevo = ui::InputBox(QStringLiteral("Por favor ingrese un nuevo nombre para este archivo:")).trimmed();
    // Cancelling the box and typing only blanks both end here, with nothing sent to the server.
    if (nuevo.isEmpty()) return;
    if (mFTP->RenameFTPFile(nombre, nuevo)) {
        ui::MsgBox(QStringLiteral("Se ha renombrado al archivo correctamente"));
        CargaLista();
    } else {
        ui::MsgBox(mFTP->GetLastErrorMessage());
    }
}

void frmMainFTP::cmdDelete_Click() {
    QString nombre;
    bool carpeta = false, padre = false;
    // Folders may be deleted, but the ".." row may not: it stands for the folder above and not for
    // an entry of this one.
    if (!Seleccion(nombre, carpeta, padre) || padre) return;
    if (ui::MsgBox(QStringLiteral("Esta usted seguro que desea eliminar") + nombre + QStringLiteral("?"), ui::vbYesNo,
                   QStringLiteral("Delete?"))
        != ui::vbYes)
        return;
    const bool ok = carpeta ? mFTP->RemoveFTPDirectory(nombre) : mFTP->DeleteFTPFile(nombre);
    if (!ok) {
        ui::MsgBox(mFTP->GetLastErrorMessage());
        return;
    }
    ui::MsgBox(carpeta ? QStringLiteral("El directorio ") + nombre + QStringLiteral(" fue eliminado correctamente")
                       : QStringLiteral("El Archivo ") + nombre + QStringLiteral(" fue eliminado correctamente."),
               ui::vbInformation);
    CargaLista();
}

void frmMainFTP::cmdCreateDir_Click() {
    const QString nombre = ui::InputBox(QStringLiteral("Por Favor ingrese el nombre para el directorio:")).trimmed();
    if (nombre.isEmpty()) return;
    if (mFTP->CreateFTPDirectory(nombre)) {
        ui::MsgBox(QStringLiteral("El Directorio ") + nombre + QStringLiteral(" fue creado correctamente"), ui::vbInformation);
        CargaLista();
    } else {
        ui::MsgBox(mFTP->GetLastErrorMessage());
    }
}

void frmMainFTP::Progreso(qint64 actual, qint64 total) {
    // With an unknown size the range would become 0 to 0, which makes a QProgressBar show its busy
    // animation.
    if (total == 0) return;
    const int tope = int(std::min<qint64>(total, INT_MAX));
    pb->setRange(0, tope);
    if (actual < total) pb->setValue(int(actual));
}

void frmMainFTP::CargaLista() {
    TxtDir->setText(mFTP->GetFTPDirectory().trimmed());
    // Must run before Directory() is read below, since the rows are made from what the client
    // holds after this call.
    mFTP->GetDirectoryListing(QStringLiteral("*.*"));
    lv->clear();
    const QIcon carpeta = style()->standardIcon(QStyle::SP_DirIcon), archivo = style()->standardIcon(QStyle::SP_FileIcon);
    // Added before the server's entries on purpose, even in the root folder: Seleccion recognises
    // the parent entry by its being row 0.
    auto* padre = new QTreeWidgetItem(lv, {QStringLiteral("..")});
    padre->setIcon(0, carpeta);
    padre->setData(0, Qt::UserRole, true);
    for (const cDirItem& e : mFTP->Directory()) {
        auto* i = new QTreeWidgetItem(lv, {e.Filename});
        // Seleccion reads the kind of row from this value and not from the visible text, so the
        // wording of the size column can change freely.
        i->setData(0, Qt::UserRole, e.Directory);
        if (e.Directory) {
            i->setIcon(0, carpeta);
            i->setText(1, QStringLiteral("< DIRECTORIO >"));
            continue;
        }
        i->setIcon(0, archivo);
        i->setText(1, QString::number(e.FileSize));
        i->setText(2, vb::CStr(vb::Variant(e.LastWriteTime)));
        // Each attribute fills three characters whether set or not, so the marks stay in fixed
        // positions. A file with only archive and read-only set shows A in the first place, R in
        // the seventh and dashes in the other seven.
        const auto marca = [](bool on, const char* m) { return on ? QString::fromLatin1(m) : QStringLiteral(" - "); };
        i->setText(3, marca(e.Archive, " A ") + marca(e.Compressed, " C ") + marca(e.Directory, " D ")
                          + marca(e.Hidden, " H ") + marca(e.Normal, " N ") + marca(e.Offline, " O ")
                          + marca(e.ReadOnly, " R ") + marca(e.System, " S ") + marca(e.Temporary, " T "));
    }
}
