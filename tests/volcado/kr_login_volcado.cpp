// Logs in through the program's start-up and then waits, so that a test may dump this process
// and look for the password in it. The start-up is the program's: asked first not to be dumped
// (KR_TEST_DUMPABLE=1 lets the test do it), then the command text, then the connection.
//   dialogo SERVER DATABASE USER MARK: the password (first line of standard input) is typed key
//     by key into the connection dialog the start-up shows for a text without a user;
//   linea SERVER DATABASE USER MARK PROTECTED: the password comes protected on the command text.
// Prints "DUMPABLE <n>", then "LISTO" once logged in (or "FALLO <why>"), then waits for standard
// input to close. MARK is kept in memory as text, for the test to see that its dump finds text.
#include "common/frmAcceso.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Answers every message the start-up shows with its first way out and runs the modal forms.
class Desatendido : public ui::Operator {
public:
    int MsgBox(const QString& prompt, int style, const QString&) override {
        std::fprintf(stderr, "MSGBOX %s\n", qPrintable(prompt));
        switch (style & 7) {
        case ui::vbOKOnly: return ui::vbOK;
        case ui::vbYesNo:
        case ui::vbYesNoCancel: return ui::vbNo;
        default: return ui::vbCancel;
        }
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
    int ErrorDialog(const vb::VbError& e, int, const QString& routine, const QString&) override {
        std::fprintf(stderr, "ERROR %s %ld %s\n", qPrintable(routine), e.Number, qPrintable(e.Description));
        return ui::vbAbort;
    }
    int ShowModal(const QString&, QWidget*, const std::function<int()>& run) override { return run ? run() : 0; }
};

// The first line of standard input, read byte by byte into a wiped buffer.
secrets::SecretBuffer LeeClave() {
    secrets::SecretBuffer clave(256);
    size_t n = 0;
    char c = 0;
    while (n < clave.size() && ::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') clave.data()[n++] = c;
    clave.Truncate(n);
    return clave;
}

}  // namespace

int main(int argc, char** argv) {
    const bool dumpsForbidden = secrets::ForbidMemoryDumps();
    std::printf("DUMPABLE %d\n", ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0));
    std::fflush(stdout);
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc < 6 || (modo != "dialogo" && modo != "linea") || (modo == "linea" && argc < 7) || !dumpsForbidden) {
        std::fprintf(stderr, "uso: kr_login_volcado dialogo|linea SERVIDOR BASE USUARIO MARCA [PROTEGIDA]\n");
        return 2;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KR_V_MV_VENTAS"));
    Desatendido operador;
    ui::SetOperator(&operador);
    bool terminado = false;
    ModGlobal::SetFinPrograma([&] { terminado = true; });
    frmAcceso::SetFinPrograma([&] { terminado = true; });
    const QString marca = QString::fromLocal8Bit(argv[5]);
    const QString servidor = QString::fromLocal8Bit(argv[2]), base = QString::fromLocal8Bit(argv[3]),
                  usuario = QString::fromLocal8Bit(argv[4]);

    QString texto = "@server=" + servidor + ";@dbname=" + base + ";";
    QTimer teclea;
    if (modo == "linea") {
        texto += "@usuario=" + usuario + ";@Password=" + QString::fromLocal8Bit(argv[6]) + ";";
    } else {
        // The operator at the dialog: the user's name, then the password key by key, then Aceptar.
        auto clave = std::make_shared<secrets::SecretBuffer>(LeeClave());
        QObject::connect(&teclea, &QTimer::timeout, [&, clave] {
            frmAcceso* f = frmAcceso::Activo();
            if (!f || !f->isVisible() || clave->empty()) return;
            f->TxtUserId->SetText(usuario);
            f->TxtUserPassword->setFocus();
            f->TxtUserPassword->selectAll();
            for (size_t i = 0; i < clave->size(); ++i) QTest::keyClick(f->TxtUserPassword, clave->c_str()[i]);
            *clave = secrets::SecretBuffer();
            f->bcAceptar->click();
        });
        teclea.start(50);
    }
    QString cadena;
    ModGlobal::InicializaAplicacion(false, texto, cadena, ado::adUseClient);
    teclea.stop();
    DB_Dll& db = ModGlobal::gDB.Get();
    if (terminado || !db.gOpenFlag || db.gCnn.State() != ado::adStateOpen) {
        std::printf("FALLO sin conexion\n");
        std::fflush(stdout);
        return 1;
    }
    QString consulta = QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS");
    db.EjecutaConsultaSQL(consulta);
    std::printf("LISTO %s\n", qPrintable(QString(marca.size(), QLatin1Char('x'))));
    std::fflush(stdout);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1) {
    }
    std::printf("%d\n", static_cast<int>(marca.size()));
    return 0;
}
