// The project's tax-agency simulator, for the tests and the demo: makes its test certificates,
// and serves the login and electronic-invoicing services on 127.0.0.1.
//   kr-afip-sim certificados --carpeta DIR --cuit CUIT
//   kr-afip-sim servir --carpeta DIR [--puerto N] [--tls]
#include "app/simulador/Certificados.h"
#include "app/simulador/ServidorHttp.h"
#include "app/simulador/Simulador.h"
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

namespace {

// Goes to standard error because standard output is kept for what scripts read: the key or the
// port line. Exit code 2 marks a wrong command line, 1 a failure while working.
int Uso() {
    std::fputs("Uso:\n"
               "  kr-afip-sim certificados --carpeta DIR --cuit CUIT   crea la autoridad de prueba y los certificados;\n"
               "                                                       la clave del comercio sale por la salida estándar\n"
               "  kr-afip-sim servir --carpeta DIR [--puerto N] [--tls] atiende en 127.0.0.1 (puerto 0: uno libre)\n",
               stderr);
    return 2;
}

int Falla(const QString& texto) {
    std::fprintf(stderr, "kr-afip-sim: %s\n", texto.toLocal8Bit().constData());
    return 1;
}

// The value after `opcion`, or empty.
QString Valor(const QStringList& args, const QString& opcion) {
    // The first occurrence counts. An option that is absent and one that ends the line both give
    // an empty text, which callers treat as not given.
    const qsizetype i = args.indexOf(opcion);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

int Certificados(const QStringList& args) {
    const QString carpeta = Valor(args, "--carpeta"), cuit = Valor(args, "--cuit");
    if (carpeta.isEmpty() || cuit.isEmpty()) return Uso();
    QByteArray clave;
    QString error;
    if (!afipsim::CreaCertificados(carpeta, cuit, &clave, &error)) return Falla(error);
    // The key is written as raw bytes with nothing around it, so the output can be redirected to a
    // file as it is.
    std::fwrite(clave.constData(), 1, static_cast<size_t>(clave.size()), stdout);
    // Buffered bytes may reach their destination only at the flush, so its result decides the exit
    // code.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Servir(const QStringList& args) {
    const QString carpeta = Valor(args, "--carpeta");
    if (carpeta.isEmpty()) return Uso();
    // Starts true because toUInt sets it only when a port was given.
    bool ok = true;
    const QString textoPuerto = Valor(args, "--puerto");
    const uint puerto = textoPuerto.isEmpty() ? 0 : textoPuerto.toUInt(&ok);
    // The upper bound matters for the cast below: 70000 would become port 4464.
    if (!ok || puerto > 65535) return Falla("Puerto inválido: " + textoPuerto);
    afipsim::Simulador simulador(QDir(carpeta).absolutePath());
    QString error;
    if (!simulador.Prepara(&error)) return Falla(error);
    // The handler holds a reference to simulador, which must therefore be declared first and so
    // outlive the server.
    afipsim::ServidorHttp servidor([&](const afipsim::Pedido& p) { return simulador.Atiende(p); });
    const bool tls = args.contains("--tls");
    if (!servidor.Escucha(static_cast<quint16>(puerto), tls ? carpeta + "/servidor.pem" : QString(),
                          tls ? carpeta + "/servidor.key" : QString(), &error))
        return Falla(error);
    // Told only after listening, since with port 0 the actual number is not known before.
    std::printf("PUERTO %u\n", static_cast<unsigned>(servidor.Puerto()));
    // Output to a pipe is buffered and exec keeps running, so without this a waiting script would
    // not see the port.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before its arguments are read and before Servir enters the event loop.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // value(0) gives an empty text when there are no arguments, which leads to the usage text.
    if (args.value(0) == "certificados") return Certificados(args);
    if (args.value(0) == "servir") return Servir(args);
    return Uso();
}
