// The voucher-level rows of the print data: the amount in words, the heading row from the "EN"
// observation, the footer row from the "PP" one, the copy of the amount in words and of the
// heading into every row of the voucher, and the section-title block of the line sections.
// Texts holding an apostrophe go through an updatable recordset, so the stored rows are the same
// as for a text without one.
#include "common/ModGlobal_Letras.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"

namespace datosimpresion {

namespace {

using ModGlobal::LiteralSQL;

// The first observation of a kind (lowest ID); nullopt when the voucher has none.
std::optional<QString> Observacion(const Cpte& c, const QString& condicion) {
    // Abre returns true when a row was found, so nullopt means no observation of that kind. An
    // observation stored as empty text comes back as an empty string, and the callers treat the
    // two cases differently.
    ado::Recordset rs;
    if (!Abre(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + c.FiltroComprobante + condicion +
                  QStringLiteral(" ORDER BY ID"),
              rs))
        return std::nullopt;
    const QString texto = Texto(rs, QStringLiteral("Observacion"));
    ModGlobal::gDB->CierraRecordset(rs);
    return texto;
}

// A row holding one observation in `columna`: written at once, or, with an apostrophe, empty
// and then filled through the recordset of the row just inserted.
void FilaObservacion(const Cpte& c, const QString& seccion, const QString& condicion, const QString& columnas,
                     const QString& columna, bool siempre) {
    // Both variables live outside the steps because they carry results from one step to the next.
    // If the reading fails and the section goes on, texto is still nullopt and the voucher is
    // handled as one without an observation.
    std::optional<QString> texto;
    bool insertada = false;
    CorreSeccion(seccion, {
                              {QStringLiteral("lectura"), [&] { texto = Observacion(c, condicion); }},
                              {QStringLiteral("fila"),
                               [&] {
                                   // With `siempre` the row is written even without an
                                   // observation; otherwise the step leaves insertada false and
                                   // nothing is stored.
                                   if (!texto && !siempre) return;
                                   // No observation gives ".", a text such as O'Higgins gives an
                                   // empty value that the next step fills, and other text is
                                   // written as it is, even when empty.
                                   const QString valor = !texto                               ? QStringLiteral(".")
                                                         : ModGlobal::ContieneComilla(*texto) ? QString()
                                                                                              : *texto;
                                   // The order of `columnas` must match these values: the four
                                   // keys from ValoresClave, then Tipo as an empty string, then
                                   // the text column.
                                   insertada = Ejecuta(seccion, QStringLiteral("INSERT INTO Aux_MV_Cpte (") + columnas +
                                                                    QStringLiteral(") VALUES (") + ValoresClave(c) +
                                                                    QStringLiteral(",'',") + LiteralSQL(valor) +
                                                                    QLatin1Char(')'));
                               }},
                              {QStringLiteral("texto"),
                               [&] {
                                   // CompletaUltimaFila writes to the row inserted last on the
                                   // connection, so insertada must be true: after a failed INSERT
                                   // the text would land in some earlier row. For the same reason
                                   // no other insert may come between the two steps.
                                   if (insertada && texto && ModGlobal::ContieneComilla(*texto))
                                       CompletaUltimaFila(columna, *texto);
                               }},
                          });
}

}  // namespace

// Needs c.Rs on the voucher's row and must run before ActualizaImporteLetras, which stores the
// result kept in c. It does not go through CorreSeccion, so an error raised here is not caught by
// a section's steps.
void CalculaImporteLetras(Cpte& c) {
    const UtilTexto util;
    QString moneda = QStringLiteral("Pesos");
    // Codes up to 1 keep "Pesos"; a code such as 2 takes its description from ta_monedas.
    if (util.TextoACurrency(c.Moneda) > vb::Currency::FromInt(1))
        moneda = ModGlobal::gDB->DatosTabla(QStringLiteral("ta_monedas"), c.Moneda.trimmed(),
                                            QStringLiteral("Descripcion"), QStringLiteral("Codigo"), ado::adBSTR);
    c.ImporteLetras =
        ModGlobal::ImporteEnLetras(Texto(*c.Rs, QStringLiteral("Importe")), 0, moneda, QStringLiteral("Centavos"));
}

void FilaEncabezado(const Cpte& c) {
    FilaObservacion(c, QStringLiteral("encabezado"), QStringLiteral(" AND Tipo_Obs = 'EN' "),
                    QStringLiteral("Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado "),
                    QStringLiteral("Encabezado"), true);
}

void FilaPie(const Cpte& c) {
    FilaObservacion(c, QStringLiteral("pie"), QStringLiteral(" AND (Tipo_Obs = 'PP')"),
                    QStringLiteral("Usuario,TC,IdComprobante,IdComplemento,Tipo,PieDePagina"),
                    QStringLiteral("PieDePagina"), false);
}

// Changes rows that already exist, so a row inserted after this call stays without the amount in
// words.
void ActualizaImporteLetras(const Cpte& c) {
    CorreSeccion(QStringLiteral("importe en letras"),
                 {{QStringLiteral("actualizacion"), [&] {
                       Ejecuta(QStringLiteral("importe en letras"),
                               QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ") +
                                   LiteralSQL(QLatin1Char(' ') + c.ImporteLetras) + CondicionFilas(c));
                   }}});
}

// Reads the observation again instead of taking it from the heading row, and overwrites Encabezado
// in the rows present at that moment. It therefore has to follow the inserts of the voucher's
// rows.
void CopiaEncabezado(const Cpte& c) {
    std::optional<QString> texto;
    CorreSeccion(
        QStringLiteral("copia del encabezado"),
        {
            {QStringLiteral("lectura"), [&] { texto = Observacion(c, QStringLiteral(" AND Tipo_Obs = 'EN' ")); }},
            {QStringLiteral("copia"),
             [&] {
                 if (texto && ModGlobal::ContieneComilla(*texto)) {
                     ado::Recordset rs;
                     QString sql = QStringLiteral("SELECT * FROM AUX_MV_CPTE") + CondicionFilas(c);
                     ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
                     // The state is tested before EOF_, so a recordset that did not open ends the
                     // loop at once. Each row is saved with Update before moving on.
                     for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
                         rs.SetValue(QStringLiteral("Encabezado"), *texto);
                         rs.Update();
                     }
                     ModGlobal::gDB->CierraRecordset(rs);
                     // Leaves only this step; the UPDATE below is for texts without an apostrophe
                     // and for the "." of a voucher without a heading.
                     return;
                 }
                 Ejecuta(QStringLiteral("copia del encabezado"), QStringLiteral("UPDATE Aux_MV_Cpte SET Encabezado=") +
                                                                     LiteralSQL(texto ? *texto : QStringLiteral(".")) +
                                                                     CondicionFilas(c));
             }},
        });
}

void BloqueTitulo(const Cpte& c, const QString& titulo) {
    const int filas = c.LineasSeparacion;
    // Integer division places the title: 1 row gives the title alone, 3 rows put it second, and 4
    // rows put it third, after two separators.
    const int mitad = filas / 2;
    std::vector<vb::TrappedStep> pasos;
    int contador = 0;
    // The body runs at least once, so with LineasSeparacion at 0 the block is still one title row.
    do {
        const bool esTitulo = contador == mitad;
        // esTitulo is captured by value because it changes with each pass, while c and titulo can
        // be references since the steps run before this function returns.
        pasos.push_back({esTitulo ? QStringLiteral("titulo") : QStringLiteral("separador"), [&c, &titulo, esTitulo] {
                             Ejecuta(QStringLiteral("titulo"),
                                     esTitulo ? QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario, TC , IdComprobante , "
                                                               "IdComplemento , Tipo , Seccion) VALUES (") +
                                                    ValoresClave(c) + QStringLiteral(",'M',") + LiteralSQL(titulo) +
                                                    QLatin1Char(')')
                                              : QStringLiteral("INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,"
                                                               "IdComplemento,Tipo) VALUES (") +
                                                    ValoresClave(c) + QStringLiteral(",'3')"));
                         }});
        ++contador;
    } while (contador < filas);
    // Each row is a step of its own, so one that fails is normally skipped and the rest of the
    // block is still written.
    CorreSeccion(QStringLiteral("titulo"), pasos);
}

}  // namespace datosimpresion
