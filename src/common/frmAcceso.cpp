// The connection dialog: the boxes with their hints, the registered connections of BASES.TXT,
// the Registrar action (two test connections, then one appended line) and the desktop entry.
#include "common/frmAcceso.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Launcher.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// The dialog now alive, or null. The constructor sets it and the destructor clears it; the factory
// in Registra reads it to refuse a second dialog.
frmAcceso* gActivo = nullptr;

// Holds the action that ends the program after a cancel. It is returned by reference so that
// SetFinPrograma can replace the default, which exits the process with code 0.
std::function<void()>& FinPrograma() {
    static std::function<void()> fin = [] { std::exit(0); };
    return fin;
}

// Text colour the hints are shown in (a VB colour value).
constexpr long kColorHint = 2;

// Errors the Registrar action passes over.
bool ErrorIgnorado(long numero) {
    // The last two tests are the same 32 bits read as unsigned (2147943456) and as signed
    // (-2147023840). Where long has 64 bits these are different values, so both are needed.
    return numero == 3704 || numero == 440 || numero == 1056 || numero == 20480 || numero == 0x80070420L ||
           numero == static_cast<long>(static_cast<int32_t>(0x80070420u));
}

// Cuts at the first colon: "SRV1:1500" gives "SRV1", and a name without a colon comes back
// unchanged.
QString ServidorSinPuerto(const QString& servidor) {
    const int dosPuntos = servidor.indexOf(QLatin1Char(':'));
    return dosPuntos >= 0 ? servidor.left(dosPuntos) : servidor;
}

}  // namespace

frmAcceso::frmAcceso(frmAccesoCampos& campos, QWidget* parent) : QDialog(parent), campos_(campos) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setProperty("BorderStyle", 3);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* raiz = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so the operator cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    auto* columnas = new QHBoxLayout();
    raiz->addLayout(columnas);

    auto* izquierda = new QVBoxLayout();
    Label1_0 = new ui::Label(this);
    // Both labels carry the object name "Label1"; the Index property is what tells them apart in a
    // lookup.
    Label1_0->setObjectName(QStringLiteral("Label1"));
    Label1_0->setProperty("Index", 0);
    Label1_0->SetCaption(QStringLiteral("Complete los datos de conexion"));
    Label1_0->setStyleSheet(QStringLiteral("font-weight: bold;"));
    izquierda->addWidget(Label1_0);
    framAcceso = new QFrame(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    framAcceso->setFrameShape(QFrame::StyledPanel);
    auto* cajas = new QVBoxLayout(framAcceso);
    // Creates a text box and adds it to the column at once, so the order of the calls below is the
    // order on screen.
    auto caja = [&](const char* nombre, const QString& ayuda) {
        auto* t = new ui::TextBox(framAcceso);
        t->setObjectName(QLatin1String(nombre));
        t->setToolTip(ayuda);
        t->setMinimumWidth(300);
        cajas->addWidget(t);
        return t;
    };
    TxtUserId = caja("TxtUserId", QStringLiteral("Ingrese el nombre de usuario"));
    // MensajeInicial trims before testing, so this lone space still counts as blank and gets
    // replaced by the hint.
    TxtUserId->SetText(QStringLiteral(" "));
    TxtUserPassword = caja("TxtUserPassword", QStringLiteral("Ingrese la contraseña"));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName = caja("TxtDbName", QStringLiteral("ingrese el nombre de la base de datos"));
    TxtServidor = caja("TxtServidor", QStringLiteral("ingrese el nombre del servidor e instancia"));
    auto* abajo = new QHBoxLayout();
    CboPlataformaDB = new ui::ComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->SetStyle(ui::vbComboDropdownList);
    CboPlataformaDB->AddItem(QStringLiteral("SQL Server"));
    CboPlataformaDB->AddItem(QStringLiteral("ORACLE"));
    CboPlataformaDB->SetListIndex(0);
    TxtPuerto = new ui::TextBox(framAcceso);
    TxtPuerto->setObjectName(QStringLiteral("TxtPuerto"));
    TxtPuerto->setToolTip(QStringLiteral("Ingrese el Puerto "));
    TxtPuerto->SetText(QStringLiteral("1433"));
    TxtPuerto->setMaximumWidth(90);
    abajo->addWidget(CboPlataformaDB, 1);
    abajo->addWidget(TxtPuerto);
    cajas->addLayout(abajo);
    izquierda->addWidget(framAcceso);
    izquierda->addStretch();
    columnas->addLayout(izquierda);

    auto* derecha = new QVBoxLayout();
    Label1_1 = new ui::Label(this);
    Label1_1->setObjectName(QStringLiteral("Label1"));
    Label1_1->setProperty("Index", 1);
    Label1_1->SetCaption(QStringLiteral("Conexiones registradas"));
    Label1_1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    derecha->addWidget(Label1_1);
    lstBases = new ui::ListBox(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    lstBases->setMinimumWidth(260);
    derecha->addWidget(lstBases, 1);
    columnas->addLayout(derecha);

    // FilaBotones receives the addresses of the button members and fills them in, so it has to run
    // before the font loop and the connections that use those pointers.
    raiz->addWidget(FilaBotones(this,
                                {{&bcAceptar, QStringLiteral("Aceptar"), QStringLiteral("bcAceptar")},
                                 {&bcCancelar, QStringLiteral("Cancelar"), QStringLiteral("bcCancelar")},
                                 {&CmdRegistrar, QStringLiteral("Registrar"), QStringLiteral("CmdRegistrar")},
                                 {&CmdLineaComando, QStringLiteral("Crear Acceso Directo"),
                                  QStringLiteral("CmdLineaComando")}},
                                false));
    for (QPushButton* b : {bcAceptar, bcCancelar}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }

    connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);
    connect(CmdRegistrar, &QPushButton::clicked, this, &frmAcceso::CmdRegistrar_Click);
    connect(CmdLineaComando, &QPushButton::clicked, this, &frmAcceso::CmdLineaComando_Click);
    // These boxes check for their hint at every change, while the user box does so when it gets
    // the focus. Setting a hint is itself a change, which is why MensajeInicial guards against
    // re-entry.
    for (ui::TextBox* t : {TxtDbName, TxtServidor, TxtUserPassword})
        connect(t, &ui::TextBox::Change, this, [this, t] { MensajeInicial(t); });
    connect(TxtUserId, &ui::TextBox::GotFocus, this, [this] { MensajeInicial(TxtUserId); });
    connect(lstBases, &ui::ListBox::Click, this, &frmAcceso::AsignarDatosBase);
    connect(lstBases, &ui::ListBox::KeyDown, this, [this](int&, int) { AsignarDatosBase(); });
    // The boxes are filled before accepting, because Acepta copies its results from the boxes and
    // not from the list.
    connect(lstBases, &ui::ListBox::DblClick, this, [this] {
        AsignarDatosBase();
        bcAceptar_Click();
    });
    gActivo = this;
}

frmAcceso::~frmAcceso() {
    // Compared with this first, so that destroying one dialog does not unregister another that has
    // taken its place.
    if (gActivo == this) gActivo = nullptr;
    // The password box is a child widget that the base class destroys later, so it can still be
    // reached here.
    BorraClave();
}

void frmAcceso::BorraClave() {
    QString escrita = TxtUserPassword->text();   // shares the box's own characters
    secrets::Wipe(escrita);
    // Setting the text, unlike clear(), also drops the box's undo steps; nobody is told.
    const QSignalBlocker mudo(TxtUserPassword);
    TxtUserPassword->setText(QString());
}

frmAcceso* frmAcceso::Activo() { return gActivo; }

void frmAcceso::SetFinPrograma(std::function<void()> fin) { FinPrograma() = std::move(fin); }

void frmAcceso::Form_Load() {
    // The size has to be settled before the move below, which centres the window using rect().
    adjustSize();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->geometry().center() - rect().center());
    // The list is loaded before the hints are set; it also sets rutaBases_, which DatosBase needs.
    llenarlist();
    for (ui::TextBox* t : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor}) MensajeInicial(t);
}

// Puts the caller's values in the boxes. Registra calls it after Form_Load, so these values
// replace what loading the list or the hints left there.
void frmAcceso::CargaCampos() {
    TxtDbName->SetText(campos_.TxtDbName);
    TxtServidor->SetText(campos_.TxtServidor);
    TxtUserId->SetText(campos_.TxtUserId);
    TxtUserPassword->SetText(campos_.TxtUserPassword);
    CboPlataformaDB->SetListIndex(0);
}

// Shows the hint of a box that is blank or already shows its hint, and leaves typed text alone.
// The password box has no hint text, so when blank it is just set to an empty string.
void frmAcceso::MensajeInicial(ui::TextBox* ObjTxt) {
    if (ObjTxt == nullptr || enHint_) return;
    QString hint;
    if (ObjTxt == TxtUserId) hint = QStringLiteral("Ingrese el usuario");
    else if (ObjTxt == TxtDbName) hint = QStringLiteral("ingrese el nombre de la base de datos");
    else if (ObjTxt == TxtServidor) hint = QStringLiteral("ingrese el nombre del servidor e instancia");
    if (ObjTxt->Text() != hint && !vb::Trim(ObjTxt->Text()).isEmpty()) return;
    // SetText can raise Change, whose handler calls this method again; the flag makes that inner
    // call return at once.
    enHint_ = true;
    ObjTxt->SetText(hint);
    ObjTxt->SetForeColor(kColorHint);
    // The whole hint is selected so that the first character typed replaces it.
    ObjTxt->SetSelStart(0);
    ObjTxt->SetSelLength(vb::Len(vb::Trim(ObjTxt->Text())));
    ObjTxt->update();
    enHint_ = false;
}

void frmAcceso::llenarlist() {
    rutaBases_ = LBM_Common::RutaBases();
    // A missing file is not an error here: it simply means an empty list.
    if (!ModGlobal::ExisteArchivo(rutaBases_)) {
        lstBases->Clear();
        return;
    }
    // Retry and ignore pass through as the operator's answer; every other result of ProcesaError
    // becomes abort.
    auto onError = [](const vb::VbError& e) {
        const int r = ModGlobal::ProcesaError(e, std::nullopt, QStringLiteral("FormLoad"));
        return r == vb::TrapRetry || r == vb::TrapIgnore ? r : vb::TrapAbort;
    };
    // Declared outside the steps because one step fills it and the next one reads it.
    QList<BaseRegistrada> bases;
    vb::RunTrapped({[&] { lstBases->Clear(); },
                    [&] { bases = LBM_Common::LeeBases(rutaBases_); },
                    [&] {
                        // Entries with a blank name are skipped, so a row number in the list need
                        // not match the entry's place in the file. That is why DatosBase searches
                        // by name.
                        for (const BaseRegistrada& b : bases)
                            if (!vb::Trim(b.Nombre).isEmpty()) lstBases->AddItem(b.Nombre);
                    },
                    [&] {
                        if (lstBases->ListCount() > 0) lstBases->SetListIndex(0, true);
                    }},
                   onError);
}

// Looks up a registered connection and leaves its server and database in servidorHallado_ and
// baseHallada_. The first match wins, comparing trimmed names with case respected. Without a match
// both members keep their earlier values, so a caller that tests them must clear them first.
void frmAcceso::DatosBase(const QString& Nombre) {
    if (!ModGlobal::ExisteArchivo(rutaBases_)) return;
    try {
        for (const BaseRegistrada& b : LBM_Common::LeeBases(rutaBases_)) {
            if (vb::Trim(b.Nombre) == vb::Trim(Nombre)) {
                servidorHallado_ = b.Servidor;
                baseHallada_ = b.Base;
                return;
            }
        }
    } catch (const vb::VbError& e) {
        UtilTexto().DialogoError(e);
    }
}

// Copies the selected connection into the boxes, splitting a port off the server. A stored
// "srv1:1500" gives port "1500" and server "SRV1".
void frmAcceso::AsignarDatosBase() {
    DatosBase(vb::Trim(lstBases->Text()));
    if (servidorHallado_.contains(QLatin1Char(':'))) {
        const int dosPuntos = servidorHallado_.indexOf(QLatin1Char(':'));
        // The port is read before the next line cuts the server text, since the cut removes it.
        puerto_ = vb::Variant(servidorHallado_.mid(dosPuntos + 1));
        servidorHallado_ = vb::UCase(vb::Trim(servidorHallado_.left(dosPuntos)));
    }
    TxtServidor->SetText(servidorHallado_);
    // The user and password typed for another connection are dropped; they have to be entered
    // again.
    TxtUserId->SetText(QString());
    TxtUserPassword->SetText(QString());
    TxtDbName->SetText(baseHallada_);
    TxtPuerto->SetText(vb::IsEmpty(puerto_) ? QString() : vb::CStr(puerto_));
}

// Tests a login by opening and closing the shared connection. False means that some step raised a
// VbError, so it does not tell a missing database from a refused login or an unreachable server.
bool frmAcceso::ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                                  const QString& Password, const QString& Proveedor) {
    DB_Dll& db = ModGlobal::gDB.Get();
    // The test login's password stays the connection's only for the test.
    secrets::Credential propia;
    propia.CopyFrom(db.gCnn.Password());
    // Runs on every way out, exceptions included. It is declared after propia, so it is destroyed
    // first and propia is still alive when moved from.
    const auto devuelve = qScopeGuard([&] { db.gCnn.Password() = std::move(propia); });
    try {
        // A connection that was open is closed for the test and is not reopened afterwards.
        if (db.gOpenFlag && db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        const QString texto = QStringLiteral("PROVIDER=") + Proveedor + QStringLiteral(";") + QStringLiteral("Server=") +
                              ValorConexion(Servidor) + QStringLiteral(";") + QStringLiteral("Database =") +
                              ValorConexion(Dbname) + QStringLiteral(";") + QStringLiteral("UId=") +
                              ValorConexion(Usuario) + QStringLiteral(";") + QStringLiteral("Pwd=") +
                              ValorConexion(Password) + QStringLiteral(";");
        db.gCnn.Open(texto, QString(), QString());
        db.gCnn.Close();
        return true;
    } catch (const vb::VbError&) {
        // Errors of a failed test are an expected answer, so they are not left in the shared
        // connection's list for later code to find.
        db.gCnn.ErrorsList().Clear();
        return false;
    }
}

void frmAcceso::AsignaACampos() {
    campos_.TxtDbName = TxtDbName->Text();
    campos_.TxtServidor = TxtServidor->Text();
    campos_.TxtUserId = TxtUserId->Text();
    // The password the dialog was given, when the operator typed another, goes now.
    const QString escrita = TxtUserPassword->Text();
    // If both strings share the same characters, wiping the old one would also destroy the
    // password about to be stored, so that case is left out.
    if (!campos_.TxtUserPassword.isSharedWith(escrita)) secrets::Wipe(campos_.TxtUserPassword);
    campos_.TxtUserPassword = escrita;
    // A combo with nothing selected reports a negative index, which is stored as 0, the first
    // platform.
    campos_.CboPlataformaDB = std::max(0, CboPlataformaDB->ListIndex());
}

void frmAcceso::Acepta() {
    Aceptar = true;
    // The boxes are copied before done() closes the dialog, so the caller finds campos_ complete
    // when it gets control back.
    AsignaACampos();
    campos_.Aceptar = true;
    done(QDialog::Accepted);
}

void frmAcceso::bcAceptar_Click() { Acepta(); }

void frmAcceso::bcCancelar_Click() {
    Aceptar = false;
    campos_.Aceptar = false;
    cancelando_ = true;
    // The base version is called directly, since the flags are already set. The end action comes
    // last because by default it does not return.
    QDialog::reject();
    FinPrograma()();
}

void frmAcceso::keyPressEvent(QKeyEvent* event) {
    // Handled here because QDialog would answer Escape with reject(), which closes the dialog
    // without running the end action; this way Escape acts like the Cancelar button.
    if (event->key() == Qt::Key_Escape) {
        bcCancelar_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Reached when the window is closed by its title bar button. It marks the result as not accepted
// but, unlike bcCancelar_Click, lets the program go on.
void frmAcceso::reject() {
    Aceptar = false;
    campos_.Aceptar = false;
    QDialog::reject();
}

// Registers the typed connection as a list of small steps. An ignored error moves on to the next
// step, another VbError jumps to the ending steps, and detener leaves at once without them.
void frmAcceso::CmdRegistrar_Click() {
    DB_Dll& db = ModGlobal::gDB.Get();
    QString nombre;
    QString servidor;
    // A secret that is not available becomes an empty string, so the action still goes on to the
    // tests.
    const QString usuarioRegistro = secrets::Secret(SecretoUsuarioRegistro()).value_or(QString());
    const QString passwordRegistro = secrets::Secret(SecretoPasswordRegistro()).value_or(QString());
    bool primeraOk = false;
    bool detener = false;
    // The checking steps may stop the action; an error that is not passed over jumps to the ending steps.
    const std::function<void()> pasos[] = {
        [&] {
            // The name leaves out the port: database "ventas" on "srv1:1500" is registered as
            // "VENTAS / SRV1". The duplicate check therefore treats two ports of one server as the
            // same connection.
            nombre = vb::UCase(vb::Trim(TxtDbName->Text())) + QStringLiteral(" / ") +
                     ServidorSinPuerto(vb::UCase(vb::Trim(TxtServidor->Text())));
        },
        [&] {
            // Cleared first because DatosBase leaves it alone when nothing matches; an old value
            // would look like a duplicate.
            servidorHallado_.clear();
            DatosBase(nombre);
            if (!vb::Trim(servidorHallado_).isEmpty()) {
                ui::MsgBox(QStringLiteral("La conexion que intenta registrar ya existe "), ui::vbInformation,
                           QStringLiteral("Atencion"));
                detener = true;
            }
        },
        [&] {
            const double valor = UtilTexto().TextoADouble(TxtPuerto->Text());
            // A port that converts to 0 is replaced by 1433.
            puerto_ = vb::Variant(valor == 0 ? 1433.0 : valor);
        },
        [&] {
            // The trimmed texts go back into the boxes because later steps read them again;
            // servidor keeps the server for the first test and for starting ODBC.exe.
            for (ui::TextBox* t : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName}) t->SetText(vb::Trim(t->Text()));
            servidor = TxtServidor->Text();
        },
        [&] {
            // The first test logs in with the registration account from the secrets, not with the
            // user typed in the dialog.
            primeraOk = ExisteBaseDeDatos(servidor, vb::UCase(TxtDbName->Text()), usuarioRegistro, passwordRegistro,
                                          QStringLiteral("SQLOLEDB"));
        },
        [&] {
            // The second test, with the typed user and password, is made when the first one
            // failed. It goes through the shared DB_Dll object, and the next step reads its
            // gOpenFlag as the result.
            if (primeraOk) return;
            if (db.gOpenFlag && db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
            db.gServidor = TxtServidor->Text();
            db.gUsuario = TxtUserId->Text();
            // A copy: the box keeps what was typed while the dialog is up.
            db.gCnn.Password().Set(secrets::SecretBuffer::Utf8(TxtUserPassword->Text()));
            db.gDbName = TxtDbName->Text();
            db.OpenServerADODB(false, 3, QString(), true, true);
        },
        [&] {
            // One successful test of the two is enough to register.
            if (primeraOk || db.gOpenFlag) return;
            ui::MsgBox(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + TxtServidor->Text() +
                           QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                       ui::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
            detener = true;
        },
        [&] {
            bool oracle = false;
            LBM_Common::AgregaBaseLista(nombre, TxtDbName->Text(), usuarioRegistro, passwordRegistro,
                                        TxtServidor->Text(), oracle);
        },
    };
    const std::function<void()> finales[] = {
        [&] {
            // The folder must end in a separator, since the program name is appended directly.
            const QString carpeta = errorlog::CarpetaPrograma();
            const QString programa = carpeta + QStringLiteral("ODBC.exe");
            // When ODBC.exe is not there the step does nothing. Otherwise it gets one argument
            // such as "Server=SRV1;DB=ventas;".
            if (QFileInfo(programa).isFile())
                vb::StartProgram(programa, {QStringLiteral("Server=") + servidor + QStringLiteral(";DB=") +
                                            TxtDbName->Text() + QStringLiteral(";")});
        },
        [&] {
            if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        },
        [&] { llenarlist(); },
    };
    // Runs one step and tells whether the next may follow. An ignored error counts as success, but
    // the rest of the step that raised it is still skipped.
    auto corre = [&](const std::function<void()>& paso) -> bool {
        try {
            paso();
            return true;
        } catch (const vb::VbError& e) {
            if (ErrorIgnorado(e.Number)) return true;
            // A number that is not negative gets a leading space, as VB's Str gives: 9 becomes "
            // 9" and -5 stays "-5".
            const QString numero = e.Number < 0 ? QString::number(e.Number) : QLatin1Char(' ') + QString::number(e.Number);
            ui::MsgBox(QStringLiteral("SQL Server start failed.  ") + QLatin1Char('\r') + QStringLiteral("SQL-DMO error:  ") +
                           numero + QLatin1Char(' ') + e.Description,
                       ui::vbOKOnly);
            return false;
        }
    };
    for (const auto& paso : pasos) {
        // A failed step breaks out to the ending steps, whereas detener returns past them; a step
        // that sets it has already shown its message.
        if (!corre(paso)) break;
        if (detener) return;
    }
    // The results are ignored on purpose of order: a failure to start the program must not keep
    // the connection open or the list stale.
    for (const auto& paso : finales) corre(paso);
}

// Writes the desktop entry, replacing one already there. False means there was no folder, or the
// file could not be opened or written.
bool frmAcceso::CreaAccesoDirecto(const QString& carpetaEscritorio, const QString& programa) {
    if (carpetaEscritorio.isEmpty() || !QDir().mkpath(carpetaEscritorio)) return false;
    QFile archivo(QDir(carpetaEscritorio).filePath(QStringLiteral("Zidaz Uzuzav.desktop")));
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QString exec = programa;
    // Backslashes are doubled before quotes are escaped. In the other order the backslash added
    // for a quote would be doubled too, and the quote would end the Exec value early.
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    const QString texto = QStringLiteral("[Desktop Entry]\nType=Application\nName=Zidaz Uzuzav\nExec=\"") + exec +
                          QStringLiteral("\"\nIcon=") + programa + QStringLiteral("\nTerminal=false\n");
    const bool ok = archivo.write(texto.toUtf8()) >= 0;
    archivo.close();
    // Adds execute permission for the owner to what the file already has, since desktops commonly
    // refuse to launch an entry without it.
    archivo.setPermissions(archivo.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return ok;
}

void frmAcceso::CmdLineaComando_Click() {
    CreaAccesoDirecto(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                      QCoreApplication::applicationFilePath());
}

// Gives DB_Dll the function that builds this dialog, so the data layer can ask for a login without
// knowing the class.
void frmAcceso::Registra() {
    DB_Dll::SetFabricaAcceso([](frmAccesoCampos& campos) -> std::unique_ptr<QWidget> {
        // While one dialog is alive another request gets null, with Aceptar false so that it reads
        // as not accepted.
        if (Activo() != nullptr) {
            campos.Aceptar = false;
            return nullptr;
        }
        auto dialogo = std::make_unique<frmAcceso>(campos);
        // Form_Load comes before CargaCampos so that the caller's values have the last word in the
        // boxes.
        dialogo->Form_Load();
        dialogo->CargaCampos();
        return dialogo;
    });
}
