// The stock-cost entry of a voucher grid: one first line on the account of the movement's reason
// (a stock motive's account, or the cost-of-goods-sold account of a sale motive) for the total
// valued at cost, and one line per stock account of the articles on the other side. For a sale
// (kind 99) it is a "CMV" voucher of its own pointing back to the sale. Only the lookups run
// here; the INSERT statements (UPDATE ones row by row) come back as text for the caller's batch.
#include "stock/CmnCptesStock.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "cpte/FilasSQL.h"
#include <QHash>
#include <functional>
#include <optional>

namespace CmnCptesStock {

namespace {

namespace A = ColArticulos;

// Only the left side is trimmed, so the literal passed as b must carry no blanks. A code padded to
// four characters still matches, and letter case does not count.
bool EsCodigoAsiento(const QString& a, const char* b) { return vb::Trim(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// The whole code has to match, never a prefix: "FCC" is not taken for "FC", which lets the lists
// below tell close codes apart.
bool EnListaAsiento(const QString& t, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (EsCodigoAsiento(t, x)) return true;
    return false;
}
using ModGlobal::LiteralSQL;

// The amount is kept without sign. A negative value is turned into a positive one on the opposite
// side before it gets here, so debe alone says where the line goes.
struct Linea {
    QString cuenta;
    vb::Currency importe;
    bool debe = true;
    int16_t secuencia = 0;
};

// One MV_ASIENTOS line of the entry with what every line of it shares.
struct FilaAsiento {
    // These members are references to locals of the loop that writes the lines, so a FilaAsiento
    // must not be kept beyond the iteration that builds it.
    const Linea& linea;
    const QString& lado;
    int32_t mes;
    int32_t numero;
    const QString& fecha;
    const QString& detalle;
    const QString& TC;
    const QString& Suc;
    const QString& Nro;
    const QString& Letra;
    const QString& periodo;
    const QString& tipoReg;
    const QString& ahora;
    // The absolute total of the whole entry, repeated on every line, unlike linea.importe, which
    // is the line's own amount.
    vb::Currency cabImporte;
    const QString& cuentaPrimera;
    const QString& eMotivoStock;
    const QString& caja;
    bool costoVenta;   // kind 99: the line names the sale it comes from
    // These two are filled only for kind 99; for the other kinds they stay empty and the columns
    // that use them give no value.
    const QString& tcOrigen;
    const QString& cpteOrigen;
};

// The entry line's columns in the order they are written; every value is its SQL literal.
const filas::TablaFila<FilaAsiento>& ColumnasAsiento() {
    using F = FilaAsiento;
    using R = std::optional<filas::Valor>;
    // Takes a plain function pointer, so the lambdas given to it cannot capture: a column's value
    // has to come from the row or from a global. The text is quoted here, so the getters return it
    // raw.
    const auto lit = [](QString (*valor)(const F&)) {
        return [valor](const F& f) -> R { return filas::Valor(LiteralSQL(valor(f))); };
    };
    // Like lit, but yields nullopt unless the row belongs to a cost-of-sale voucher.
    const auto origen = [](QString (*valor)(const F&)) {
        return [valor](const F& f) -> R {
            if (!f.costoVenta) return std::nullopt;
            return filas::Valor(LiteralSQL(valor(f)));
        };
    };
    constexpr filas::Clase L = filas::Clase::Literal;
    // Built once and shared by all calls. The getters run for each row, so globals such as the
    // logged user and the business unit are read at that moment and not when the table is built.
    static const filas::TablaFila<F> tabla{
        {1, "Cuenta", L, lit([](const F& f) { return f.linea.cuenta; })},
        {2, "Secuencia", L, lit([](const F& f) { return QString::number(f.linea.secuencia); })},
        {3, "Mes_Operativo", L, lit([](const F& f) { return QString::number(f.mes); })},
        {4, "[Numero Asiento]", L, lit([](const F& f) { return QString::number(f.numero); })},
        {5, "Fecha", L, lit([](const F& f) { return f.fecha; })},
        {6, "FechaSubDiario", L, lit([](const F& f) { return f.fecha; })},
        {7, "Detalle", L, lit([](const F& f) { return f.detalle; })},
        {8, "TC", L, lit([](const F& f) { return f.TC; })},
        {9, "SUCURSAL", L, lit([](const F& f) { return f.Suc; })},
        {10, "NUMERO", L, lit([](const F& f) { return f.Nro; })},
        {11, "LETRA", L, lit([](const F& f) { return f.Letra; })},
        {12, "PERIODO", L, lit([](const F& f) { return f.periodo; })},
        {13, "Tipo_Reg", L, lit([](const F& f) { return f.tipoReg; })},
        {14, "[DEBE-HABER]", L, lit([](const F& f) { return f.lado; })},
        {15, "FechaHora_Grabacion", L, lit([](const F& f) { return f.ahora; })},
        {16, "USUARIO_LOGEADO", L, lit([](const F&) { return ModGlobal::gUsuarioLogeado; })},
        {17, "Importe", L, [](const F& f) -> R { return filas::Valor(f.linea.importe.ToString()); }},
        {18, "Moneda", L, [](const F&) -> R { return filas::Valor("'   1'"); }},
        {19, "Cotizacion", L, [](const F&) -> R { return filas::Valor("1"); }},
        {20, "CABImporte", L, [](const F& f) -> R { return filas::Valor(f.cabImporte.ToString()); }},
        {21, "CABCuenta", L, lit([](const F& f) { return vb::Trim(f.cuentaPrimera); })},
        {22, "CABNombre", L, lit([](const F& f) { return f.eMotivoStock; })},
        {23, "Unegocio", L,
         [](const F&) -> R {
             // The global may hold the word Null itself. It then goes out unquoted as the SQL
             // keyword; quoted, it would be stored as a four-letter text.
             return filas::Valor(EsCodigoAsiento(ModGlobal::gUNegocio, "Null") ? ModGlobal::gUNegocio : LiteralSQL(ModGlobal::gUNegocio));
         }},
        {24, "IdCajas", L,
         [](const F& f) -> R {
             // An empty till becomes SQL NULL and not a code of four blanks, hence the check
             // before the padding.
             return filas::Valor(f.caja.isEmpty() ? QStringLiteral("NULL") : LiteralSQL(UtilTexto().Rellena(f.caja, 4)));
         }},
        {25, "TC_ORIGEN", L, origen([](const F& f) { return UtilTexto().Rellena(vb::Trim(f.tcOrigen), 4); })},
        {26, "CPTE_ORIGEN", L, origen([](const F& f) { return f.cpteOrigen; })},
    };
    return tabla;
}

// The lines the entry reads: how many rows (the caption row included), a cell's text, and
// whether they are a voucher's own lines (not the difference grid).
struct LineasAsiento {
    // With the caption in row 0, the data rows run from 1 to Rows - 1.
    int Rows;
    // Both callers pass a lambda that holds their grid by reference, so it is valid only while the
    // call lasts.
    std::function<QString(int, int)> TextMatrix;
    bool propia;
};

// The steps run in order and hand their results on through the locals declared first: side and
// value column, first account, entry number, amounts by article, amounts by stock account, and
// finally the statements. Much of datos is used by reference, so the caller sees the changes to
// motive, voucher type, number and side even when no entry comes out. The result is empty when
// there is no entry; otherwise each statement is preceded by a line break.
QString GeneraAsiento(const EstadoCptes& estado, NroAsientoStock& nro, const LineasAsiento& grid,
                      DatosAsientoStock& datos) {
    // With stock entries switched off nothing in datos or nro is touched.
    if (!estado.gAsientosXStock) return QString();
    QString& eMotivoStock = datos.eMotivoStock;
    QString& TC = datos.TC;
    QString& Suc = datos.Suc;
    QString& Nro = datos.Nro;
    QString& Letra = datos.Letra;
    const QString& fecha = datos.fecha;
    bool& EsDebito = datos.EsDebito;
    const int16_t TipoMov = datos.TipoMov;
    const int32_t SoloRegistro = datos.SoloRegistro;
    int16_t& Secuencia = datos.Secuencia;
    const UtilTexto util;
    QString resultado;
    QString tcOrigen, cpteOrigen, cuentaPrimera, detalle;
    int columnaValor = A::Costo;
    // Cleared by whichever step finds that no entry is due. Text is added only in the last step,
    // so clearing it earlier means an empty result.
    bool sigue = true;
    // A working copy: the caller's Secuencia is updated only once all the lines are built, so a
    // run that stops halfway leaves it as it was.
    int16_t secuencia = Secuencia;
    int32_t numero = 0, mes = 0;
    QString tipoReg;
    QStringList articulos;
    std::vector<vb::Currency> importesArticulos;
    QStringList cuentas;
    std::vector<vb::Currency> importesCuentas;
    ado::Recordset rs;
    // All the reads share the one recordset rs, so a step must be done with one result before it
    // opens the next.
    const auto abre = [&](const QString& consulta) {
        QString sql = consulta;
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    };
    const auto hayFila = [&] { return rs.State() == ado::adStateOpen && !rs.EOF_(); };
    const auto campo = [&](const char* nombre) { return util.TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value); };
    const bool propia = grid.propia;

    const vb::TrapResult completo = vb::RunTrapped(
        std::vector<vb::TrappedStep>{
            {QStringLiteral("tipo"),
             [&] {
                 // The motive may arrive already wrapped as an SQL literal. Its apostrophes go
                 // because the code is padded and quoted again for the lookup, and is also stored
                 // as plain text in CABNombre.
                 eMotivoStock.remove(QLatin1Char('\''));
                 // These types get an entry only through kind 99: "FC" with kind 1 stops here,
                 // while "FC" with kind 99 goes on. The list in the next branch is excluded
                 // whatever the kind.
                 if (TipoMov != 99 && EnListaAsiento(TC, {"FC", "TK", "TKFC", "FP", "NC", "NCP", "ND"})) sigue = false;
                 else if (EnListaAsiento(TC, {"FCC", "FPC", "NCC", "LNCC", "NCCP", "NDC", "LNDC"})) sigue = false;
             }},
            {QStringLiteral("lado"),
             [&] {
                 QString aux;
                 const auto cfg = [&](const char* clave) { return ModGlobal::Cfg(QString::fromLatin1(clave), aux); };
                 // Shared by kind 5 and by type RMC under the default kinds. It values the lines
                 // by the ImporteSinIva column in place of Costo, and puts the first line on the
                 // credit side for the voucher's own lines and on the debit side for the
                 // difference grid. The difference grid keeps the motive the caller gave.
                 const auto recepcion = [&] {
                     if (propia) eMotivoStock = cfg("MotivoStockRecepcionOC");
                     EsDebito = !propia;
                     columnaValor = A::ImporteSinIva;
                 };
                 switch (TipoMov) {
                 case 1: case 2: case 3: case 4: {
                     // Indexed by TipoMov - 1, so the order must follow the case labels. Kinds 3
                     // and 4 share a motive and differ only in the side.
                     static const char* claves[] = {"MotivoStockRemito", "MotivoStockComodato",
                                                    "MotivoStockTransferencias", "MotivoStockTransferencias"};
                     if (propia) eMotivoStock = cfg(claves[TipoMov - 1]);
                     // For own lines, kinds 1 to 3 debit the first account and kind 4 credits it;
                     // the difference grid reverses both. For example, kind 4 with own lines
                     // compares false with true and gives false, a credit.
                     EsDebito = (TipoMov <= 3) == propia;
                     break;
                 }
                 case 5: recepcion(); break;
                 case 99:
                     // The sale's type and number have to be saved before TC, Suc, Nro and Letra
                     // are replaced by those of the cost voucher, as they are references into
                     // datos.
                     tcOrigen = TC;
                     cpteOrigen = Suc + Nro + Letra;
                     if (EnListaAsiento(TC, {"FC", "TK", "TKFC", "FP", "ND"})) EsDebito = true;
                     else if (EnListaAsiento(TC, {"NC", "NCFP"})) EsDebito = false;
                     else {
                         // The return comes before TC is changed, so for a type with no cost entry
                         // the caller's voucher data stay those of the sale.
                         sigue = false;
                         return;
                     }
                     // From here on the entry belongs to the CMV voucher: the existence check, the
                     // register type and the written lines all use this type and the number
                     // obtained next.
                     TC = QStringLiteral("CMV");
                     {
                         bool modifica = false;
                         ast::Obtener_Nro_Comprobante(TC, Suc, Nro, Letra, modifica, true, QString(), QString(), false);
                     }
                     break;
                 default:
                     // Kinds without a case of their own are decided by the voucher type, and for
                     // types not listed by the sign of the voucher: a negative one debits the
                     // first account.
                     if (EsCodigoAsiento(TC, "RMC")) recepcion();
                     else if (EnListaAsiento(TC, {"IR", "AJP", "SI"})) EsDebito = false;
                     else if (EnListaAsiento(TC, {"VS", "AJN"})) EsDebito = true;
                     else EsDebito = ObtieneSignoComprobante(TC, false, estado.DebitoProveedor) < 0;
                 }
             }},
            {QStringLiteral("cuenta"),
             [&] {
                 if (!sigue) return;
                 // Padded to four characters, the width in which the motive is looked up. Kind 99
                 // searches the sale motives with it and the other kinds the stock motives;
                 // eMotivoStock itself stays unpadded.
                 const QString codigo = LiteralSQL(util.Rellena(vb::Trim(eMotivoStock), 4));
                 if (TipoMov != 99) {
                     abre(QStringLiteral("SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = ") + codigo);
                     // A motive that is not in the table ends the run without a message.
                     if (!hayFila()) {
                         sigue = false;
                         return;
                     }
                     cuentaPrimera = vb::Trim(campo("CUENTACONTABLE"));
                     // The motive's description becomes the Detalle of every line of the entry.
                     detalle = campo("Descripcion");
                 } else {
                     // The inner join requires the motive to have a row in V_TA_Input_Ventas as
                     // well; without one there is no entry. Only the first row returned is used.
                     abre(QStringLiteral("SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, ") +
                          QStringLiteral("V_TA_Input_Ventas.COSTO_MERCADERIA ") + QStringLiteral("FROM V_TA_Input_Ventas INNER JOIN ") +
                          QStringLiteral("V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = V_TA_MotivoVta.IdMotivoVta ") +
                          QStringLiteral("WHERE V_TA_MotivoVta.IdMotivoVta = ") + codigo);
                     if (!hayFila()) {
                         sigue = false;
                         return;
                     }
                     cuentaPrimera = vb::Trim(campo("COSTO_MERCADERIA"));
                     detalle = campo("Descripcion");
                     // A sale motive without an account is reported to the operator, whereas a
                     // stock motive without one just ends the run at the check that closes this
                     // step.
                     if (cuentaPrimera.isEmpty()) {
                         ui::MsgBox(QStringLiteral("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"),
                                    ui::vbInformation, QStringLiteral("Aviso al Operador"));
                         sigue = false;
                         return;
                     }
                 }
                 ModGlobal::gDB->CierraRecordset(rs);
                 if (cuentaPrimera.isEmpty()) sigue = false;
             }},
            {QStringLiteral("numero"),
             [&] {
                 if (!sigue) return;
                 // SoloRegistro is 0 for the whole grid, or the number of the one row to post. The
                 // check is made only for the whole grid, because row by row the entry rightly
                 // exists from the second row on.
                 if (SoloRegistro == 0) {
                     QString asiento;
                     if (ast::ExisteAsiento(TC, Suc, Nro, Letra, asiento, QString(), vb::Variant(true))) {
                         sigue = false;
                         // The cost voucher's number was just read as the next free one: its entry
                         // is another station's, stored meanwhile.
                         if (TipoMov == 99) {
                             // No message here: the flag tells the caller that the number was
                             // taken, so that it can react by itself.
                             datos.NumeroTomado = true;
                             return;
                         }
                         ui::MsgBox(QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + asiento, ui::vbCritical,
                                    QStringLiteral("Atención!!!"));
                         return;
                     }
                 }
                 tipoReg = ast::ObtieneTipoRegCont(TC);
                 // Checked before a number is worked out, so nro keeps its previous values when
                 // the register type is missing.
                 if (vb::Trim(tipoReg).isEmpty()) {
                     ui::MsgBox(QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                                               "configuración y vuelva a intentarlo"),
                                ui::vbCritical, QStringLiteral("Atención!!!"));
                     sigue = false;
                     return;
                 }
                 // The month is that of the voucher's date, while the period is the global one in
                 // force.
                 mes = vb::CDate(vb::Variant(fecha)).date().month();
                 const int32_t periodo = ModGlobal::gPeriodo;
                 // The kept number is followed only for the same month, period and register type,
                 // and never below what the table already holds.
                 const bool mismo = nro.mNroAsientoStock != 0 && nro.Mes == mes && nro.Periodo == periodo &&
                                     nro.TipoReg == tipoReg;
                 // Only the whole grid or row 1 asks for a number. Later rows reuse the kept one
                 // so that they all fall in the same entry, which requires row 1 to go first and
                 // the same nro to be passed each time.
                 if (SoloRegistro == 0 || SoloRegistro == 1) {
                     numero = ast::ObtieneNroAsiento(vb::Variant(mes), vb::Variant(periodo), vb::Variant(tipoReg));
                     // Entries produced by earlier calls may still be text in the caller's batch,
                     // which the table cannot show yet. With 120 kept, an answer of 118 or 120
                     // gives 121, while an answer of 125 is used as it is.
                     if (SoloRegistro == 0 && mismo && nro.mNroAsientoStock >= numero) numero = nro.mNroAsientoStock + 1;
                 } else {
                     numero = nro.mNroAsientoStock;
                 }
                 // Kept before any line is built, so a following whole-grid call with the same
                 // month, period and register type goes past this number even if no statement
                 // comes out of this one.
                 nro.mNroAsientoStock = numero;
                 nro.Mes = mes;
                 nro.Periodo = periodo;
                 nro.TipoReg = tipoReg;
             }},
            {QStringLiteral("articulos"),
             [&] {
                 if (!sigue) return;
                 // Quantity times the column chosen with the side: Costo, or ImporteSinIva for
                 // receptions.
                 const auto importe = [&](int r) {
                     return util.TextoACurrency(grid.TextMatrix(r, A::Cantidad)) *
                            util.TextoACurrency(grid.TextMatrix(r, columnaValor));
                 };
                 if (SoloRegistro > 0) {
                     // Rows counts the caption, so a SoloRegistro equal to Rows is already out of
                     // range. It raises the Basic subscript error, which goes through the same
                     // trap as any other.
                     if (SoloRegistro >= grid.Rows) throw vb::VbError(9, QStringLiteral("Subíndice fuera del intervalo"));
                     articulos << util.Rellena(grid.TextMatrix(SoloRegistro, A::IdArticulo), 25);
                     importesArticulos.push_back(importe(SoloRegistro));
                 } else {
                     // Where each code (letter case aside) is among the articles.
                     QHash<QString, qsizetype> indice;
                     for (int r = 1; r < grid.Rows; ++r) {
                         const QString codigo = util.Rellena(grid.TextMatrix(r, A::IdArticulo), 25);
                         // Rows that differ only in letter case add up under the first spelling
                         // seen: "A1" for 20 and "a1" for 30 leave one article with 50.
                         const QString clave = codigo.toCaseFolded();
                         const auto i = indice.constFind(clave);
                         if (i != indice.cend()) importesArticulos[static_cast<size_t>(*i)] += importe(r);
                         else {
                             // The position is taken before the append, when size() is still the
                             // index the new article will get. articulos and importesArticulos
                             // must grow together, since they are matched by index.
                             indice.insert(clave, articulos.size());
                             articulos << codigo;
                             importesArticulos.push_back(importe(r));
                         }
                     }
                 }
                 // Rows with a blank code are not skipped, so the list is empty only when the grid
                 // has nothing below its caption.
                 if (articulos.isEmpty()) sigue = false;
             }},
            {QStringLiteral("cuentas"),
             [&] {
                 if (!sigue) return;
                 QStringList valores;
                 for (const QString& a : articulos) valores << ModGlobal::Apostrofos(a);
                 // One filter serves both queries, so the distinct accounts and each article's
                 // account come from the same set of articles.
                 const QString filtro = ModGlobal::ArmaFiltro(QStringLiteral(" idarticulo "), QStringLiteral("="), valores,
                                                              QStringLiteral(" OR "), QStringLiteral("'"), vb::Variant(false), false);
                 // Articles with a null account are left out, so their amounts reach neither an
                 // account line nor the total.
                 const QString distintas = QStringLiteral("select cuentacontableC from v_ma_articulos ") +
                                           QStringLiteral("where (") + filtro +
                                           QStringLiteral(") and not cuentacontableC is null group by cuentacontableC");
                 const QString deCadaUno =
                     QStringLiteral("select idarticulo, cuentacontableC from v_ma_articulos where (") + filtro + QStringLiteral(")");
                 ModGlobal::gDB->LeeJuntas({distintas, deCadaUno});
                 abre(distintas);
                 QStringList leidas;
                 for (; hayFila(); rs.MoveNext()) leidas << campo("cuentacontableC");
                 ModGlobal::gDB->CierraRecordset(rs);
                 // Each article's own account, all read in one statement (by the code as the
                 // engine compares it: blanks around and case aside).
                 QHash<QString, QString> cuentaDe;
                 abre(deCadaUno);
                 for (; hayFila(); rs.MoveNext()) cuentaDe.insert(vb::Trim(campo("idarticulo")).toUpper(), campo("cuentacontableC"));
                 ModGlobal::gDB->CierraRecordset(rs);
                 QStringList deArticulo;
                 // Kept in the order of articulos so that the amounts can be added by index. An
                 // article not found in the master gets an empty account.
                 for (const QString& a : articulos) deArticulo << cuentaDe.value(vb::Trim(a).toUpper());
                 for (const QString& c : leidas) {
                     vb::Currency suma;
                     for (int i = 0; i < articulos.size(); ++i)
                         if (deArticulo.at(i).compare(c, Qt::CaseInsensitive) == 0) suma += importesArticulos[static_cast<size_t>(i)];
                     cuentas << c;
                     importesCuentas.push_back(suma);
                 }
             }},
            {QStringLiteral("lineas"),
             [&] {
                 if (!sigue) return;
                 vb::Currency total;
                 // The total is added up from the accounts and not from the articles, which keeps
                 // the entry balanced when an article has no account: with 100 on an account and
                 // 40 without one, the first line carries 100.
                 for (const vb::Currency& c : importesCuentas) total += c;
                 std::vector<Linea> lineas;
                 // A negative total goes on the other side, as a negative account amount does, so
                 // the entry stays balanced.
                 const bool totalNegativo = total < vb::Currency();
                 const vb::Currency cabImporte = totalNegativo ? -total : total;
                 // For example, with EsDebito true and accounts of 100 and -30, the first line
                 // debits 70, the first account is credited 100 and the second is debited 30, so
                 // both sides add up to 100.
                 lineas.push_back({cuentaPrimera, cabImporte, totalNegativo ? !EsDebito : EsDebito, secuencia});
                 for (int i = 0; i < cuentas.size(); ++i) {
                     ++secuencia;
                     const vb::Currency imp = importesCuentas[static_cast<size_t>(i)];
                     const bool negativo = imp < vb::Currency();
                     lineas.push_back({cuentas.at(i), negativo ? -imp : imp, negativo ? EsDebito : !EsDebito, secuencia});
                 }
                 // Leaves the next free sequence: starting at 1 with two accounts, the lines take
                 // 1, 2 and 3 and the caller gets back 4.
                 ++secuencia;
                 const QString periodo = QString::number(ModGlobal::gPeriodo).remove(QLatin1Char(' '));
                 // Taken once, so all the lines of the entry carry the same recording time.
                 const QString ahora = vb::CStr(vb::Variant(vb::Now()));
                 const QString caja = vb::Trim(ModGlobal::gCaja);
                 for (const Linea& l : lineas) {
                     // Zero amounts are not written, though their sequence number is used up. With
                     // accounts of 50 and -50 the first line drops out and the other two still
                     // balance.
                     if (!(l.importe > vb::Currency())) continue;
                     const QString lado = l.debe ? QStringLiteral("D") : QStringLiteral("H");
                     const FilaAsiento fila{l, lado, mes, numero, fecha, detalle, TC, Suc, Nro, Letra, periodo,
                                            tipoReg, ahora, cabImporte, cuentaPrimera, eMotivoStock, caja,
                                            TipoMov == 99, tcOrigen, cpteOrigen};
                     QString sentencia;
                     bool actualiza = false;
                     // Identifies a line by voucher, account and side; neither the entry number
                     // nor the sequence takes part. It serves both the search and the UPDATE.
                     const QString clave = QStringLiteral(" WHERE TC = '") + ModGlobal::Apostrofos(util.Rellena(TC, 4)) +
                                           QStringLiteral("' AND SUCURSAL = '") + ModGlobal::Apostrofos(Suc) +
                                           QStringLiteral("' AND NUMERO = '") + ModGlobal::Apostrofos(Nro) +
                                           QStringLiteral("' AND LETRA = '") + ModGlobal::Apostrofos(Letra) +
                                           QStringLiteral("' AND CUENTA = '") + ModGlobal::Apostrofos(l.cuenta) +
                                           QStringLiteral("' AND [DEBE-HABER] = '") + lado + "'";
                     // Row by row, an earlier row may have stored a line for the same account and
                     // side. The search sees only what is already in the table, so each row's
                     // statements have to be run before the next row is asked for.
                     if (SoloRegistro > 0) {
                         abre(QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock) ") + clave);
                         actualiza = hayFila();
                         ModGlobal::gDB->CierraRecordset(rs);
                     }
                     if (actualiza) {
                         // Adds to the stored amount: if an earlier row left 50 on the account and
                         // this one brings 20, the line ends with 70.
                         sentencia = QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ") + l.importe.ToString() + clave;
                     } else {
                         sentencia = filas::Insert(QStringLiteral("INSERT INTO MV_ASIENTOS "),
                                                   filas::ParesDe(ColumnasAsiento(), fila));
                     }
                     resultado += QStringLiteral("\r\n") + sentencia;
                 }
                 Secuencia = secuencia;
             }},
        },
        [&] { return !sigue; },
        [](const vb::VbError& e, const vb::TrappedStep&) { return ModGlobal::gDB->TratamientoErrores(e); });
    // Closes what an early return or an error left open; it also runs when nothing was opened.
    ModGlobal::gDB->CierraRecordset(rs);
    // Statements gathered before the abort are dropped, so the caller never gets half an entry.
    if (completo == vb::TrapResult::Aborted) return QString();
    return resultado;
}

}  // namespace

// The grid named MSFlexGridDif, letter case aside, is the difference grid, and that reverses sides
// and keeps the caller's motive for several kinds. Renaming the object would silently post it as
// the voucher's own lines.
QString GeneraAsientoStock(const EstadoCptes& estado, NroAsientoStock& nro, ui::GridModel& grid,
                           DatosAsientoStock& datos) {
    const LineasAsiento lineas{grid.Rows(), [&grid](int r, int c) { return grid.TextMatrix(r, c); },
                               grid.objectName().compare(QLatin1String("MSFlexGridDif"), Qt::CaseInsensitive) != 0};
    return GeneraAsiento(estado, nro, lineas, datos);
}

// Lines passed this way always count as the voucher's own; the difference grid has to come through
// the GridModel overload.
QString GeneraAsientoStock(const EstadoCptes& estado, NroAsientoStock& nro, const grillas::Grilla& lineas,
                           DatosAsientoStock& datos) {
    return GeneraAsiento(estado, nro, {lineas.Rows(), [&lineas](int r, int c) { return lineas[r][c]; }, true}, datos);
}

}  // namespace CmnCptesStock
