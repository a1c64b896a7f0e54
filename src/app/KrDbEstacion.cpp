// `kr-db estacion`: this station's record of Printers.Fis (one per station, replaced) or of
// Comanderas.cfg (one per station and kitchen printer, replaced), written through the records'
// own byte layout. The records of other stations are kept; a partial record at the end of a file,
// which no reader takes, is dropped so that the records stay aligned.
#include "app/KrDbEstacion.h"
#include "common/ModGlobal_Grillas.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <functional>
#include <optional>

namespace krdb {

namespace {

QTextStream& Salida() {
    // One buffered stream serves the whole run, which is why each command flushes it after its
    // message.
    static QTextStream s(stdout);
    return s;
}

// Returns the failing exit code, so that a command can report and leave in one statement.
int Falla(const QString& mensaje) {
    QTextStream err(stderr);
    err << "kr-db: " << mensaje << "\n";
    return 1;
}

// The option values of the command line: "--nombre VALOR" pairs and bare switches.
struct Opciones {
    QMap<QString, QString> valores;
    QStringList marcas;
};

// Consumes the arguments from the front. An option in conValor takes the next argument as its
// value whatever it looks like, even if it begins with dashes; a name in neither list stops the
// reading with *error set.
std::optional<Opciones> LeeOpciones(QStringList args, const QStringList& conValor, const QStringList& sinValor,
                                    QString* error) {
    Opciones o;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (conValor.contains(a)) {
            if (args.isEmpty()) {
                *error = QStringLiteral("Falta el valor de %1.").arg(a);
                return std::nullopt;
            }
            // A repeated option keeps its last value.
            o.valores[a] = args.takeFirst();
        } else if (sinValor.contains(a)) {
            o.marcas << a;
        } else {
            *error = QStringLiteral("Argumento desconocido: %1").arg(a);
            return std::nullopt;
        }
    }
    return o;
}

// A text that must fit its field of the record.
bool Cabe(const QString& que, const QString& texto, int ancho, QString* error) {
    // A text exactly as long as the field still fits.
    if (texto.size() <= ancho) return true;
    *error = QStringLiteral("%1 tiene más de %2 caracteres.").arg(que).arg(ancho);
    return false;
}

// Rewrites `archivo` of the program folder without the records `esPropio` picks and with `nuevo`
// at the end; false with *error when it cannot be read or written.
bool Reemplaza(const QString& archivo, int largo, const std::function<bool(const QByteArray&)>& esPropio,
               const QByteArray& nuevo, int* reemplazados, QString* error) {
    const QString carpeta = errorlog::CarpetaPrograma();
    // The name is joined directly, so the folder must come with its closing separator.
    const QString ruta = carpeta + archivo;
    QByteArray viejo;
    QFile actual(ruta);
    // A missing file is no error: the old content stays empty and the new record starts the file.
    // One that exists but cannot be read must stop here, or the rewrite would lose the other
    // stations' records.
    if (actual.exists()) {
        if (!actual.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("No se puede leer %1: %2").arg(ruta, actual.errorString());
            return false;
        }
        viejo = actual.readAll();
        actual.close();
    }
    QByteArray todo;
    *reemplazados = 0;
    // Only whole records are taken. With records of 100 bytes and a file of 250, those at 0 and
    // 100 are read and the last 50 bytes are left behind, since 200 + 100 exceeds 250.
    for (qsizetype at = 0; at + largo <= viejo.size(); at += largo) {
        const QByteArray registro = viejo.mid(at, largo);
        // Every match is dropped, not just the first, so repeated records of the same owner end up
        // as one.
        if (esPropio(registro)) ++*reemplazados;
        else todo += registro;
    }
    todo += nuevo;
    if (!QDir().mkpath(carpeta)) {
        *error = QStringLiteral("No se puede crear la carpeta del programa %1.").arg(carpeta);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // write leaves the previous records in place.
    QSaveFile salida(ruta);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(todo) != todo.size() || !salida.commit()) {
        *error = QStringLiteral("No se puede escribir %1: %2").arg(ruta, salida.errorString());
        return false;
    }
    return true;
}

// Checks the options first and touches the file only when all fit. The record is keyed on the
// station alone, so a new model or port replaces the old one.
int Fiscal(const QStringList& args) {
    QString error;
    const auto o = LeeOpciones(args, {"--modelo", "--puerto"}, {}, &error);
    if (!o) return Falla(error);
    const QString modelo = o->valores.value("--modelo").trimmed();
    const QString puerto = o->valores.value("--puerto").trimmed().toUpper();
    if (modelo.isEmpty()) return Falla("Indique el modelo del controlador fiscal con --modelo (por ejemplo \"Simulador fiscal\").");
    // The port may be missing; otherwise it is USB or COM1 to COM99. COM0 and COM100 are refused,
    // and com1 passes because the text was put in upper case before.
    static const QRegularExpression puertoFiscal(QStringLiteral("^(COM[1-9][0-9]{0,1}|USB)?$"));
    if (!puertoFiscal.match(puerto).hasMatch())
        return Falla(QStringLiteral("Puerto no válido: %1. Se escribe COM seguido de su número (COM1) o USB.").arg(puerto));
    if (!Cabe("El modelo", modelo, 150, &error)) return Falla(error);
    ModGlobal::RegImpresoraFiscal reg;
    reg.Estacion = ModGlobal::EstacionImpresoras();
    reg.Modelo = modelo;
    reg.Puerto = puerto;
    if (!Cabe("La estación", reg.Estacion, 254, &error)) return Falla(error);
    int reemplazados = 0;
    const bool ok = Reemplaza(
        "Printers.Fis", ModGlobal::RegImpresoraFiscal::LargoRegistro,
        [&](const QByteArray& bytes) {
            const auto r = ModGlobal::RegImpresoraFiscal::DesdeBytes(bytes);
            // The station read from the file is cleaned before comparing, while the one being
            // written is compared as it is.
            return MismoTexto(ModGlobal::QuitaCaracteresEspeciales(r.Estacion), reg.Estacion);
        },
        reg.ABytes(), &reemplazados, &error);
    if (!ok) return Falla(error);
    // A missing port is stored empty; COM1 appears only in this message.
    Salida() << QStringLiteral("Controlador fiscal de %1: %2, puerto %3%4.\n")
                    .arg(reg.Estacion, modelo, puerto.isEmpty() ? QStringLiteral("sin indicar (COM1)") : puerto,
                         reemplazados ? QStringLiteral(" (reemplaza el anterior)") : QString());
    Salida().flush();
    return 0;
}

// Works like Fiscal, but the key is station plus printer name, so one station can hold COCINA and
// BARRA side by side.
int Comandera(const QStringList& args) {
    QString error;
    const QStringList conValor{"--nombre", "--puerto", "--encabezado", "--subtitulo", "--pie"};
    const auto o = LeeOpciones(args, conValor, {"--fecha", "--cliente", "--corte"}, &error);
    if (!o) return Falla(error);
    const QString nombre = o->valores.value("--nombre").trimmed();
    const QString puerto = o->valores.value("--puerto").trimmed().toUpper();
    if (nombre.isEmpty()) return Falla("Indique el nombre de la comandera con --nombre (por ejemplo COCINA).");
    // Here the port is required, and USB is not accepted.
    static const QRegularExpression puertoComandera(QStringLiteral("^COM[1-9][0-9]{0,1}$"));
    if (!puertoComandera.match(puerto).hasMatch())
        return Falla(QStringLiteral("Puerto no válido: \"%1\". El de una comandera se escribe COM seguido de su número (COM3).")
                         .arg(puerto));
    ModGlobal::RegComandera reg;
    reg.Estacion = ModGlobal::EstacionImpresoras();
    reg.Comandera = nombre;
    reg.Puerto = puerto;
    if (!Cabe("La estación", reg.Estacion, 254, &error) || !Cabe("El nombre", nombre, 150, &error)) return Falla(error);
    // A text option prints its text: "S" and the text in their two fields.
    const std::pair<const char*, std::pair<QString ModGlobal::RegComandera::*, QString ModGlobal::RegComandera::*>> textos[] = {
        {"--encabezado", {&ModGlobal::RegComandera::ImprimeTexto1, &ModGlobal::RegComandera::Texto1}},
        {"--subtitulo", {&ModGlobal::RegComandera::ImprimeTexto2, &ModGlobal::RegComandera::Texto2}},
        {"--pie", {&ModGlobal::RegComandera::ImprimeTexto3, &ModGlobal::RegComandera::Texto3}},
    };
    // Each flag starts as N, so the record never carries a blank one. Giving the option is what
    // turns it to S, even with an empty text; the length is checked before the text is stored.
    for (const auto& [opcion, campos] : textos) {
        reg.*campos.first = QStringLiteral("N");
        if (!o->valores.contains(opcion)) continue;
        if (!Cabe(QStringLiteral("El texto de %1").arg(opcion), o->valores.value(opcion), 150, &error)) return Falla(error);
        reg.*campos.first = QStringLiteral("S");
        reg.*campos.second = o->valores.value(opcion);
    }
    reg.Opcion1 = o->marcas.contains("--fecha") ? "S" : "N";
    reg.Opcion2 = o->marcas.contains("--cliente") ? "S" : "N";
    reg.Opcion3 = o->marcas.contains("--corte") ? "S" : "N";
    const UtilTexto util;
    int reemplazados = 0;
    const bool ok = Reemplaza(
        "Comanderas.cfg", ModGlobal::RegComandera::LargoRegistro,
        [&](const QByteArray& bytes) {
            const auto r = ModGlobal::RegComandera::DesdeBytes(bytes);
            // Both fields must match; the station alone would delete its other kitchen printers.
            return MismoTexto(util.TextoFijo(r.Estacion), reg.Estacion) &&
                   MismoTexto(util.TextoFijo(r.Comandera), nombre);
        },
        reg.ABytes(), &reemplazados, &error);
    if (!ok) return Falla(error);
    Salida() << QStringLiteral("Comandera %1 de %2: puerto %3%4.\n")
                    .arg(nombre, reg.Estacion, puerto, reemplazados ? QStringLiteral(" (reemplaza la anterior)") : QString());
    Salida().flush();
    return 0;
}

}  // namespace

// Takes its own copy of the list, so the first word can be removed and the rest passed on as
// options. No word or an unknown one ends in the usage message.
int Estacion(QStringList args) {
    const QString que = args.isEmpty() ? QString() : args.takeFirst();
    if (que == QLatin1String("fiscal")) return Fiscal(args);
    if (que == QLatin1String("comandera")) return Comandera(args);
    return Falla("Indique qué registro de la estación se escribe: kr-db estacion fiscal … o kr-db estacion comandera …");
}

}  // namespace krdb
