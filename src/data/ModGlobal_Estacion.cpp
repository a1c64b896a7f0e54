// Readers of the station's printer files Comanderas.cfg and Printers.Fis: fixed records in
// Windows-1252, counted as the file length divided by the record length (a partial tail is not
// read), and the readable-file test.
#include "data/ModGlobal_Estacion.h"
#include "common/ModGlobal_Grillas.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "platform/vb/Cp1252.h"
#include <QFile>
#include <QFileInfo>
#include <initializer_list>
#include <utility>

namespace ModGlobal {

RegComandera gRegComandera;
RegImpresoraFiscal gRegImpresoraFiscal;

namespace {

template <typename Reg>
using Campos = std::initializer_list<std::pair<QString Reg::*, int>>;

const Campos<RegComandera>& CamposComandera() {
    static const Campos<RegComandera> campos = {
        {&RegComandera::Estacion, 254},     {&RegComandera::Comandera, 150},   {&RegComandera::Puerto, 5},
        {&RegComandera::Reservado4, 2},     {&RegComandera::ImprimeTexto1, 1}, {&RegComandera::Texto1, 150},
        {&RegComandera::ImprimeTexto2, 1},  {&RegComandera::Texto2, 150},      {&RegComandera::Opcion1, 1},
        {&RegComandera::Opcion2, 1},        {&RegComandera::ImprimeTexto3, 1}, {&RegComandera::Texto3, 150},
        {&RegComandera::Reservado13, 1},    {&RegComandera::Reservado14, 20},  {&RegComandera::Reservado15, 20},
        {&RegComandera::Opcion3, 1},        {&RegComandera::Reservado17, 2},
    };
    return campos;
}

const Campos<RegImpresoraFiscal>& CamposImpresoraFiscal() {
    static const Campos<RegImpresoraFiscal> campos = {
        {&RegImpresoraFiscal::Estacion, 254},        {&RegImpresoraFiscal::Modelo, 150},
        {&RegImpresoraFiscal::Reservado3, 150},      {&RegImpresoraFiscal::Puerto, 5},
        {&RegImpresoraFiscal::Reservado5, 5},        {&RegImpresoraFiscal::Reservado6, 3},
        {&RegImpresoraFiscal::Reservado7, 1},        {&RegImpresoraFiscal::Apertura1, 1},
        {&RegImpresoraFiscal::Apertura2, 1},         {&RegImpresoraFiscal::Apertura3, 3},
        {&RegImpresoraFiscal::OpcionPuerto, 1},      {&RegImpresoraFiscal::LargoDatosCliente, 3},
        {&RegImpresoraFiscal::LargoLineasExtra, 3},  {&RegImpresoraFiscal::Marca1, 1},
        {&RegImpresoraFiscal::Marca2, 1},            {&RegImpresoraFiscal::Reservado16, 1},
        {&RegImpresoraFiscal::Reservado17, 2},
    };
    return campos;
}

template <typename Reg>
Reg Separa(const QByteArray& bytes, const Campos<Reg>& campos) {
    Reg reg;
    int at = 0;
    for (const auto& [campo, ancho] : campos) {
        if (at < bytes.size()) reg.*campo = vb::FromCp1252(bytes.mid(at, ancho));
        at += ancho;
    }
    return reg;
}

template <typename Reg>
QByteArray Junta(const Reg& reg, const Campos<Reg>& campos) {
    QByteArray out;
    for (const auto& [campo, ancho] : campos) {
        QByteArray field = vb::ToCp1252(reg.*campo).left(ancho);
        field.append(QByteArray(ancho - field.size(), ' '));
        out += field;
    }
    return out;
}

// Reads the whole records of a file in order, handing each to `visita` until it answers true.
// A missing or unreadable file reads as no records.
template <typename Visita>
void RecorreRegistros(const QString& ruta, int largo, Visita visita) {
    QFile file(ruta);
    if (QFileInfo(ruta).isDir() || !file.open(QIODevice::ReadOnly)) return;
    const qint64 cantidad = file.size() / largo;
    for (qint64 n = 0; n < cantidad; ++n) {
        QByteArray bytes;
        if (file.seek(n * largo)) bytes = file.read(largo);
        // A record that cannot be read counts as a cleared one.
        if (bytes.size() != largo) bytes.clear();
        if (visita(bytes)) break;
    }
    file.close();
}

}  // namespace

RegComandera RegComandera::DesdeBytes(const QByteArray& bytes) { return Separa(bytes, CamposComandera()); }
QByteArray RegComandera::ABytes() const { return Junta(*this, CamposComandera()); }

RegImpresoraFiscal RegImpresoraFiscal::DesdeBytes(const QByteArray& bytes) {
    return Separa(bytes, CamposImpresoraFiscal());
}
QByteArray RegImpresoraFiscal::ABytes() const { return Junta(*this, CamposImpresoraFiscal()); }

QString EstacionImpresoras() {
    const UtilSistema sistema;
    return (sistema.NombreEquipo() + QLatin1Char('|') + sistema.NombreUsuario()).trimmed();
}

void LeeConfigComanderas(bool& Encontrado, const QString& Comandera) {
    const UtilTexto util;
    const QString estacion = EstacionImpresoras();
    RecorreRegistros(errorlog::CarpetaPrograma() + QStringLiteral("Comanderas.cfg"), RegComandera::LargoRegistro,
                     [&](const QByteArray& bytes) {
                         gRegComandera = RegComandera::DesdeBytes(bytes);
                         if (util.TextoFijo(gRegComandera.Estacion).compare(estacion, Qt::CaseInsensitive) != 0)
                             return false;
                         const QString nombre = util.TextoFijo(gRegComandera.Comandera);
                         if (nombre.isEmpty()) return false;
                         if (!Comandera.isEmpty() && Comandera.compare(nombre, Qt::CaseInsensitive) != 0)
                             return false;
                         Encontrado = true;
                         return true;
                     });
}

void LeeConfigImpresoraFiscal(bool& Encontrado) {
    const QString estacion = EstacionImpresoras();
    gRegImpresoraFiscal = RegImpresoraFiscal();
    RecorreRegistros(errorlog::CarpetaPrograma() + QStringLiteral("Printers.Fis"), RegImpresoraFiscal::LargoRegistro,
                     [&](const QByteArray& bytes) {
                         gRegImpresoraFiscal = RegImpresoraFiscal::DesdeBytes(bytes);
                         const QString clave = QuitaCaracteresEspeciales(gRegImpresoraFiscal.Estacion);
                         if (clave.compare(estacion, Qt::CaseInsensitive) != 0) return false;
                         if (QuitaCaracteresEspeciales(gRegImpresoraFiscal.Modelo).isEmpty()) return false;
                         Encontrado = true;
                         return true;
                     });
}

bool PuedeAbrirArchivo(const QString& Ruta) {
    if (Ruta.isEmpty() || QFileInfo(Ruta).isDir()) return false;
    QFile file(Ruta);
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    return true;
}

}  // namespace ModGlobal
