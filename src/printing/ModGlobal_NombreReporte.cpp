// The report file choice: the registry rows, the default file and its fallbacks, the delivery
// note's unit folder and the electronic form. Paths read from the database and the settings take
// "/" for "\" and, when relative, stand in the program folder (not the current folder, which
// depends on how the program was started). Files are found whatever the letter case of their
// names (printing::ArchivoReporte).
#include "printing/ModGlobal_NombreReporte.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "printing/ArchivoReporte.h"
#include <optional>

namespace ModGlobal {

namespace {

// Works out which .rpt file each copy of a print uses, through a list of steps that share local
// state: the electronic date, the registry key, the open row and the paths so far. The registry
// steps go from the first key to the default file, and a flag stops the later ones once a row is
// found. The delivery note and electronic steps come last because they overwrite what the registry
// gave.
const QString kExtension = QStringLiteral(".rpt");

bool TerminaEnRpt(const QString& archivo) {
    return archivo.trimmed().endsWith(QLatin1String(".RPT"), Qt::CaseInsensitive);
}

bool Existe(const QString& archivo) { return !printing::ArchivoReporte(archivo).isEmpty(); }

// A path of the database or the settings: "/" separators; a relative one in the program folder.
QString EnCarpetaPrograma(const QString& ruta) {
    QString r = ruta;
    r.replace(u'\\', u'/');
    // An empty path stays empty, so that it does not turn into the program folder itself.
    if (r.isEmpty() || r.startsWith(u'/')) return r;
    return errorlog::CarpetaPrograma() + r;
}

// A folder of the database or the settings, trimmed, relative to the program folder, ending in "/".
QString Carpeta(const QString& ruta) { return UtilTexto().TerminaCarpeta(EnCarpetaPrograma(ruta.trimmed())); }

// A unit marks electronic vouchers in a two-character column: "1", "-1" or "SI".
bool UsaFacturaElectronica(const QString& valor) {
    const QString v = valor.trimmed();
    return v == QLatin1String("1") || v == QLatin1String("-1") || v.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// The row of V_TA_CPTE whose code is `codigo` marks a purchase-side type.
bool EsTipoCompras(const QString& codigo) {
    const QString sistema = gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("SISTEMA"),
                                            QStringLiteral("Codigo"), ado::adBSTR, QString(), true, true);
    return sistema.trimmed().compare(QLatin1String("Compras"), Qt::CaseInsensitive) == 0;
}

// The candidate for a name whose default file is missing: the file of its type code's first
// characters, or the shared form of the purchase-side types; empty when none applies.
QString Alternativa(const QString& Nombre) {
    const QString carpeta = errorlog::CarpetaPrograma();
    QString candidato;
    const int n = Nombre.size();
    // Matches two to four characters, a hyphen and one last character: for "FC-B", n is 4 and the
    // hyphen is at index 2, giving "FC.RPT". A missing file clears the candidate so that the
    // purchase check below can run.
    if ((n == 4 || n == 5 || n == 6) && Nombre.at(n - 2) == u'-') {
        candidato = carpeta + Nombre.left(n - 2) + QStringLiteral(".RPT");
        if (!Existe(candidato)) candidato.clear();
    } else if (EsTipoCompras(Nombre)) {
        candidato = carpeta + QStringLiteral("CpteCompras.RPT");
    }
    if (candidato.isEmpty()) {
        // Here the type code alone is looked up, "FC" for "FC-B"; a name without a hyphen is
        // looked up whole. CpteCompras.RPT is not tested here, which is left to the last step of
        // ObtieneArchivoReporte.
        const int guion = Nombre.indexOf(u'-');
        if (EsTipoCompras(guion < 0 ? Nombre : Nombre.left(guion)))
            candidato = carpeta + QStringLiteral("CpteCompras.RPT");
    }
    return candidato;
}

void AvisaFaltante(const QString& candidato, const QString& Nombre) {
    ui::MsgBox(QStringLiteral("No se encuentra el Archivo ") + candidato + QStringLiteral(" (") + Nombre +
                   QStringLiteral(")") + QStringLiteral(" por favor verifique la configuración de Reportes") +
                   QStringLiteral("\r\n") + QStringLiteral(" Se tomara en su lugar el formulario ") +
                   errorlog::CarpetaPrograma() + Nombre + kExtension,
               ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso al Operador"));
}

// The registry row of a name, open in `rs`; false when there is none.
bool FilaRegistro(const QString& condicion, ado::Recordset& rs) {
    QString sql = QStringLiteral("SELECT * FROM TA_REPORTES with(nolock) WHERE ") + condicion;
    gDB->AbrirRecordset(sql, rs);
    return rs.State() == ado::adStateOpen && !rs.BOF() && !rs.EOF_();
}

QString Columna(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs[QString::fromLatin1(campo)]).replace(u'\\', u'/');
}

// The business unit a condition picks: whether there is one, its report folder and its mark of
// electronic vouchers.
struct Unidad {
    bool existe = false;
    QString ruta, usaefc;
};
// Without a matching row, ruta and usaefc stay empty. The existe flag is kept apart from the path
// because the electronic step treats a unit without a folder differently from no unit at all.
Unidad LeeUnidad(const QString& condicion) {
    Unidad u;
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT TOP 1 * FROM V_TA_UNIDADNEGOCIO with(nolock) WHERE ") + condicion;
    gDB->AbrirRecordset(sql, rs);
    u.existe = rs.State() == ado::adStateOpen && !rs.BOF() && !rs.EOF_();
    if (u.existe) {
        u.ruta = UtilTexto().TextoCampo(rs[QStringLiteral("ruta_reporte")]);
        u.usaefc = UtilTexto().TextoCampo(rs[QStringLiteral("usaefc")]);
    }
    gDB->CierraRecordset(rs);
    return u;
}

const char* const kColumnas[] = {"Archivo", "Archivo2", "Archivo3", "Archivo4"};

}  // namespace

// Three steps work in order on one candidate: choose a file when none was given, complete its
// path, then test it. "Formularios\FC-B.rpt" becomes the program folder plus
// "Formularios/FC-B.rpt", and "FC" becomes the program folder plus "FC.rpt". The default given by
// the last step is not tested again, so the returned path may not exist.
QString ObtieneArchivoReporte(const QString& Archivo, const QString& Nombre) {
    const QString porDefecto = errorlog::CarpetaPrograma() + Nombre + kExtension;
    QString candidato = Archivo;
    vb::RunIgnoringErrors({
        [&] {
            if (!candidato.isEmpty()) return;
            candidato = porDefecto;
            if (!Existe(candidato)) candidato = Alternativa(Nombre);
        },
        [&] {
            if (!TerminaEnRpt(candidato))
                candidato = errorlog::CarpetaPrograma() + candidato + kExtension;
            else
                candidato = EnCarpetaPrograma(candidato);
        },
        [&] {
            if (Existe(candidato)) return;
            AvisaFaltante(candidato, Nombre);
            candidato = porDefecto;
        },
    });
    return candidato;
}

// Archivos is grown to at least five entries and entry 0 is left as it was. With a blank
// IdComprobante the delivery note and electronic steps change nothing.
QString NombreReporte(const QString& Nombre, const QString& PcUsuario, QStringList& Archivos,
                      const QString& IdComprobante) {
    while (Archivos.size() < 5) Archivos.append(QString());
    const QString clave = IdComprobante.trimmed();
    QString resultado, tipo;
    std::optional<QDateTime> fechaElectronico;
    // Set only by the first registry lookup, unlike resuelto; the last step reads it to decide
    // whether the general electronic folder may replace that row's files.
    bool filaEncontrada = false;
    bool resuelto = false;  // a registry row (or the default) gave the result
    QString nombre = Nombre;
    ado::Recordset rs;
    const auto todos = [&Archivos](const QString& archivo) {
        for (int i = 1; i <= 4; ++i) Archivos[i] = archivo;
    };
    // Copies 1 to 4, each column on its own (empty: the default file of the name).
    const auto cadaColumna = [&] {
        resultado = ObtieneArchivoReporte(Columna(rs, kColumnas[0]), Nombre);
        for (int i = 0; i < 4; ++i) Archivos[i + 1] = ObtieneArchivoReporte(Columna(rs, kColumnas[i]), Nombre);
    };
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("nombre"),
         [&] {
             const int guion = Nombre.indexOf(u'-');
             tipo = guion < 0 ? QString() : Nombre.left(guion);
         }},
        {QStringLiteral("electronico"),
         [&] {
             if (clave.isEmpty()) return;
             ado::Recordset e;
             QString sql = QStringLiteral("SELECT TOP 1 * FROM V_MV_CPTE_ELECTRONICOS with(nolock) WHERE TC = ") +
                           LiteralSQL(tipo) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(clave);
             gDB->AbrirRecordset(sql, e);
             // The optional keeps two cases apart: no electronic voucher leaves it unset, while a
             // voucher with a null date holds an invalid QDateTime and still goes on to the
             // electronic form.
             if (e.State() == ado::adStateOpen && !e.BOF() && !e.EOF_())
                 fechaElectronico = vb::IsNull(e[QStringLiteral("fecha_CPTE")])
                                        ? QDateTime()
                                        : e[QStringLiteral("fecha_CPTE")].toDateTime();
             gDB->CierraRecordset(e);
         }},
        {QStringLiteral("estacion"),
         [&] {
             // A blank PcUsuario makes the first lookup use a station key such as "PC1|ANA|FC-B".
             // Any other value is not put in the key, and the first lookup then searches for
             // Nombre itself.
             if (!PcUsuario.trimmed().isEmpty()) return;
             const UtilSistema maquina;
             nombre = maquina.NombreEquipo() + u'|' + maquina.NombreUsuario() + u'|' + Nombre;
         }},
        {QStringLiteral("registro de estacion"),
         [&] {
             if (!FilaRegistro(QStringLiteral("NOMBRE = ") + LiteralSQL(nombre.trimmed()), rs)) return;
             cadaColumna();
             filaEncontrada = resuelto = true;
         }},
        {QStringLiteral("registro"),
         [&] {
             if (resuelto || !FilaRegistro(QStringLiteral("NOMBRE = ") + LiteralSQL(Nombre.trimmed()), rs)) return;
             resultado = ObtieneArchivoReporte(Columna(rs, kColumnas[0]), Nombre);
             Archivos[1] = ObtieneArchivoReporte(Columna(rs, kColumnas[0]), Nombre);
             // An empty copy column repeats the previous copy's file.
             for (int i = 1; i < 4; ++i) {
                 const QString columna = Columna(rs, kColumnas[i]);
                 // With "A.rpt" in Archivo, "C.rpt" in Archivo3 and the other two empty, copies 1
                 // to 4 get A, A, C and C. A repeated entry is already resolved, so it is not
                 // tested or reported again.
                 Archivos[i + 1] = columna.isEmpty() ? Archivos[i] : ObtieneArchivoReporte(columna, Nombre);
             }
             resuelto = true;
         }},
        {QStringLiteral("liquidacion"),
         [&] {
             if (resuelto || Nombre.compare(QLatin1String("LiqOpg"), Qt::CaseInsensitive) != 0) return;
             // Reached only for LiqOpg while nothing is resolved. It borrows the row of OPG-X or
             // PG-X, yet an empty column still takes the default file of LiqOpg.
             if (!FilaRegistro(QStringLiteral("NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X'"), rs)) return;
             cadaColumna();
             resuelto = true;
         }},
        {QStringLiteral("por defecto"),
         [&] {
             if (resuelto) return;
             resultado = ObtieneArchivoReporte(QString(), Nombre);
             for (int i = 1; i <= 4; ++i) Archivos[i] = ObtieneArchivoReporte(QString(), Nombre);
         }},
        {QStringLiteral("remito"),
         [&] {
             if (tipo.trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) != 0 ||
                 !IdComprobante.endsWith(u'R', Qt::CaseInsensitive))
                 return;
             const QString unidad =
                 gDB->DatosTabla(QStringLiteral("V_MV_CPTE"), IdComprobante, QStringLiteral("UNEGOCIO"),
                                 QStringLiteral("IDCOMPROBANTE"), ado::adBSTR, QStringLiteral("TC = 'RM'"));
             if (unidad.trimmed().isEmpty()) return;
             const Unidad u = LeeUnidad(QStringLiteral("CODIGO = ") + LiteralSQL(UtilTexto().Rellena(unidad, 4)));
             QString carpeta;
             // The unit's own folder wins; the general setting is read only when the unit is
             // unknown or has no folder, and with neither the earlier result stands.
             if (u.existe && !u.ruta.trimmed().isEmpty()) {
                 carpeta = Carpeta(u.ruta);
             } else {
                 const QString ajuste = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"));
                 if (ajuste.trimmed().isEmpty()) return;
                 carpeta = UtilTexto().TerminaCarpeta(EnCarpetaPrograma(ajuste));
             }
             const QString archivo = carpeta + QStringLiteral("RM-R.rpt");
             // Tested directly instead of through ObtieneArchivoReporte, so a missing RM-R.rpt
             // keeps the earlier choice without a warning.
             if (!Existe(archivo)) return;
             resultado = archivo;
             todos(archivo);
         }},
        {QStringLiteral("electronico"),
         [&] {
             if (!fechaElectronico) return;
             QString inicio = Cfg(QStringLiteral("FechaInicioeFacQR")).trimmed();
             if (inicio.isEmpty()) inicio = QStringLiteral("01/03/2021");
             const QDate fechaQR = vb::CDate(vb::Variant(inicio)).date();
             const Unidad u = LeeUnidad(QStringLiteral("LTRIM(PDV) = ") + LiteralSQL(clave.left(4).trimmed()));
             QString carpeta;
             // A unit marked for electronic vouchers that has a folder uses it. Any other known
             // unit, or no unit when the first lookup found no row, uses the general setting. No
             // unit but a row from that lookup leaves carpeta empty, so that row's files are kept.
             if (u.existe && UsaFacturaElectronica(u.usaefc) && !u.ruta.trimmed().isEmpty()) {
                 carpeta = Carpeta(u.ruta);
             } else if (u.existe || !filaEncontrada) {
                 const QString ajuste = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed();
                 if (!ajuste.isEmpty()) carpeta = Carpeta(ajuste);
             }
             if (carpeta.isEmpty()) return;
             QString archivo = carpeta + u'e' + Nombre + QStringLiteral(".RPT");
             // A date before fechaQR turns "eFC-B.RPT" into "eFC-B_SINQR.RPT"; an equal date keeps
             // the plain name. An invalid date sorts below valid ones, so a voucher with a null
             // date takes the _SINQR form too.
             if (fechaElectronico->date() < fechaQR)
                 archivo = UtilTexto().Reemplaza(archivo, QStringLiteral(".RPT"), QStringLiteral("_SINQR.RPT"));
             // When the electronic form is missing, this warns and gives the default file of
             // Nombre, which then replaces the earlier choice for all four copies.
             resultado = ObtieneArchivoReporte(archivo, Nombre);
             todos(resultado);
         }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ProcesaError(e, std::nullopt, QStringLiteral("NombreReporte$"));
    });
    // Closed once, after all the steps, because the registry lookups share rs and the column reads
    // need it open.
    gDB->CierraRecordset(rs);
    return resultado;
}

}  // namespace ModGlobal
