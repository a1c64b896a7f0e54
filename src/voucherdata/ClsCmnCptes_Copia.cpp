// The copy of a stored voucher into the three detail grids: the settings it reads once, the page
// limit of the voucher being built, the source queries, the tax and amount correction of the rows
// of an order of point of sale 9999, the order of the fills and the one error trap they all run
// under. The article fill lives in ClsCmnCptes_CopiaArticulos.cpp and ClsCmnCptes_CopiaLinea.cpp.
#include "ClsCmnCptes_Copia.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QCoreApplication>

namespace copiacpte {

// An abort becomes an exception, so that it leaves nested fills and row loops at once and reaches
// the catch in AsignarDatosComprobante, without each level having to test a result.
void Estado::Pasos(std::initializer_list<std::function<void()>> pasos) const {
    const bool completa = vb::RunTrapped(pasos, [](const vb::VbError& e) {
        return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("AsignarDatosComprobante"));
    });
    if (!completa) throw Abandono{};
}

QString Campo(ado::Recordset& rs, const char* nombre) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(nombre)).Value);
}

vb::Variant Valor(ado::Recordset& rs, const char* nombre) { return rs.Fields(QLatin1String(nombre)).Value; }

bool EsEjecutable(const char* nombre) {
    return ModGlobal::NombreEjecutable().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

// Null is tested first because it has no numeric value to convert; the calculations that use this
// take it as 0.
double D(ado::Recordset& rs, const char* nombre) {
    const vb::Variant v = Valor(rs, nombre);
    return vb::IsNull(v) ? 0.0 : vb::CDbl(v);
}

QString TextoNumero(double numero) { return vb::CStr(vb::Variant(numero)); }

QString Dinero(const QString& importe) { return ModGlobal::FmtMoneda(importe, vb::Variant(-1), false); }

QString Dinero(double importe) { return Dinero(TextoNumero(importe)); }

bool Es(const QString& texto, const char* valor) {
    return vb::Trim(texto).compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

void Abre(QString sql, ado::Recordset& rs) {
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
}

double IdRepartoCpte(Estado& s) {
    // A header recordset without a row has no field to read, so a missing voucher gives 0 here
    // instead of an error.
    if (s.RsCpte->EOF_()) return 0;
    return UtilTexto().TextoADouble(Campo(*s.RsCpte, "IdReparto"));
}

}  // namespace copiacpte

namespace {

using copiacpte::Campo;
using copiacpte::Estado;
using copiacpte::Valor;
using copiacpte::Abre;
using copiacpte::Es;

// The state is tested before EOF, which cannot be read on a closed recordset. One stays closed
// when its opening failed and the operator chose to ignore that.
bool HayFilaAbierta(const ado::Recordset& rs) { return rs.State() != ado::adStateClosed && !rs.EOF_(); }

// One correction of a stored row, on its own: a refused one is told with the database's message
// and the correction goes on.
void Corrige(QString sql) {
    // The connection's error list is emptied first, so that what it holds after the statement
    // comes from this correction and not from an earlier one. Only the first message is shown.
    ado::Errors& errores = ModGlobal::gDB->gCnn.ErrorsList();
    errores.Clear();
    ModGlobal::gDB->EjecutaConsultaSQL(sql);
    if (errores.Count() > 0)
        ui::MsgBox(errores.Item(0).Description, ui::vbOKOnly, QCoreApplication::applicationName());
}

// The rows of an order of point of sale 9999 get the article's internal taxes where they hold 0
// and, for letter A with final prices, the price with VAT; the copy reads them afterwards.
void CorrigePedido(Estado& s) {
    // Reads the header and the article rows with its own recordsets, then treats each row in three
    // steps: find the article, correct its internal taxes, correct its price. The updates go to
    // the stored rows by id, so this must finish before the copy opens its own article query.
    ado::Recordset cabecera;
    ado::Recordset filas;
    s.Pasos({
        [&] { Abre(QStringLiteral("SELECT * FROM ") + s.PrefijoTabla + QStringLiteral("MV_CPTE  ") + s.FiltroCpte +
                       QStringLiteral(" ORDER BY ID "),
                   cabecera); },
        [&] { Abre(QStringLiteral("SELECT * FROM ") + s.PrefijoTabla + QStringLiteral("MV_CPTEINSUMOS  ") + s.FiltroCpte,
                   filas); },
    });
    // Writes a number as an unquoted literal for the updates below.
    const auto numero = [](const vb::Variant& v) { return ModGlobal::gDB->SQLValue(v, QStringLiteral("@")); };
    while (HayFilaAbierta(filas)) {
        // Declared anew for each row, so that a lookup that fails and is ignored does not leave
        // the previous row's result in force.
        bool encontrado = false;
        s.Pasos({
            [&] {
                QString codigo = UtilTexto().Rellena(vb::Trim(Campo(filas, "IdArticulo")), 25);
                // The lookup needs these variables for its results, but only its return value and
                // s.RsArticulo are used afterwards.
                bool porBarra = false;
                QString descripcion, udBase, lote;
                double cantidad = 0;
                vb::Currency importe;
                int modo = 1;
                encontrado = ModGlobal::BuscaArticulo(codigo, s.RsArticulo, true, porBarra, descripcion, QString(),
                                                      udBase, QString(), cantidad, importe, lote, QString(), modo);
            },
            [&] {
                if (!encontrado || !s.RsArticulo) return;
                const vb::Variant deArticulo = Valor(*s.RsArticulo, "Impuestos");
                const vb::Variant deFila = Valor(filas, "Impuestos");
                // A Null on either side means there is nothing to compare, and the row keeps its
                // taxes.
                if (vb::IsNull(deArticulo) || vb::IsNull(deFila)) return;
                // Only a stored 0 is replaced: with 12.5 in the article, a row holding 0 gets 12.5
                // and a row holding 3 keeps its 3.
                if (vb::CDbl(deArticulo) > 0 && vb::CDbl(deFila) == 0)
                    Corrige(QStringLiteral("update v_mv_cpteinsumos set impuestos = ") + numero(deArticulo) +
                            QStringLiteral(" where id = ") + numero(Valor(filas, "id")));
            },
            [&] {
                // This step does not depend on the article lookup: it works from the row's own
                // amounts and rate, so a row whose article was not found can still get its price
                // corrected.
                if (!s.EsPreciosFinales) return;
                const vb::Variant exento = Valor(filas, "Exento");
                if (vb::IsNull(exento) || vb::CBool(exento)) return;
                const QString condicion = HayFilaAbierta(cabecera) ? Campo(cabecera, "CondicionIva") : QString();
                if (ast::ObtieneLetraCpte(ModGlobal::Cfg(QStringLiteral("CONDIVA")), condicion) != QLatin1String("A"))
                    return;
                const vb::Variant importe = Valor(filas, "Importe");
                const vb::Variant sinIva = Valor(filas, "Importe_S_IVA");
                // Equal amounts with and without VAT show that the price does not include the tax
                // yet. Once a row with a rate above 0 is corrected the two differ, so copying the
                // same order again does not add VAT a second time.
                if (vb::IsNull(importe) || vb::IsNull(sinIva) || vb::CDbl(importe) != vb::CDbl(sinIva)) return;
                const vb::Variant alicuota = Valor(filas, "AlicIVA");
                const vb::Variant cantidad = Valor(filas, "Cantidad");
                // With 100 before VAT, a rate of 21 and a quantity of 3, the price becomes 121 and
                // the total 363. A Null rate counts as 0 and leaves the price as it is; a Null
                // quantity gives a total of 0.
                const double conIva =
                    vb::CDbl(sinIva) * (1 + (vb::IsNull(alicuota) ? 0.0 : vb::CDbl(alicuota)) / 100);
                const double total = conIva * (vb::IsNull(cantidad) ? 0.0 : vb::CDbl(cantidad));
                Corrige(QStringLiteral("update v_mv_cpteinsumos set IMPORTE = ") + numero(vb::Variant(conIva)) +
                        QStringLiteral(", TOTAL = ") + numero(vb::Variant(total)) + QStringLiteral(" where id = ") +
                        numero(Valor(filas, "id")));
            },
        });
        // The advance stands outside the trapped steps, so an ignored error in a correction still
        // moves on to the next row and the loop cannot stay on the same one.
        filas.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(filas);
    ModGlobal::gDB->CierraRecordset(cabecera);
}

}  // namespace

// Reads the settings, fixes the table prefix and filter, corrects the order if it applies, opens
// the source queries and then runs the three fills. IdRepartoRM and LetraDestino are both read and
// written, so the caller may find them changed.
void ClsCmnCptes::AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                          ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2,
                                          ui::GridModel* MSFlexGrid3, bool Inicializar, ado::Recordset* LrcsCpte,
                                          bool Compras, const QString& Proveedor, int16_t& IdRepartoRM,
                                          bool ConvertirMoneda, const QString& WhrTareas, const QString& CpteDestino,
                                          QString& LetraDestino, bool esModificacion, const QString& WhrInsumos) {
    // The grids are never cleared here.
    (void)Inicializar;
    // Estado keeps references to these parameters, so it must not outlive this call, and a change
    // to its LetraDestino reaches the caller's variable.
    Estado s(*this, TC, SucNroLetra, IdComplemento, MSFlexGrid2, Compras, Proveedor, ConvertirMoneda, CpteDestino,
             LetraDestino, esModificacion);
    s.MSFlexGrid1 = MSFlexGrid1;
    s.MSFlexGrid3 = MSFlexGrid3;
    // A caller that passes its own recordset gets the header opened in it and can go on reading it
    // after the copy.
    s.RsCpte = LrcsCpte ? LrcsCpte : &s.RsCptePropio;
    const UtilTexto util;
    // Builds the text when it is called, not when it is defined: it may only be used after the
    // step that sets PrefijoTabla and FiltroCpte.
    const auto desde = [&](const char* tabla) {
        return QStringLiteral("SELECT * FROM ") + s.PrefijoTabla + QLatin1String(tabla) + s.FiltroCpte;
    };
    try {
        // The comparison of IdRepartoRM with -98 belongs in this first block, because a later step
        // overwrites that parameter with the header's value.
        s.Pasos({
            [&] { s.EsFacturaNPPreparadas = ModGlobal::CfgEsSI(QStringLiteral("FacturaNPPreparadas")); },
            [&] { s.EsPreciosFinales = ModGlobal::CfgEsSI(QStringLiteral("PreciosFinales")); },
            [&] { s.EsDescargaStockRemitos = ModGlobal::CfgEsSI(QStringLiteral("DescargaStockRemitos")); },
            [&] { s.EsRepartoRM98 = IdRepartoRM == -98; },
            [&] {
                // Looked up with the letter as it came, before an order's conversion may set it.
                ado::Recordset rs;
                Abre(QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=") + ModGlobal::LiteralSQL(CpteDestino) +
                         QStringLiteral(" AND LETRA=") + ModGlobal::LiteralSQL(LetraDestino) + QStringLiteral(" ORDER BY ID"),
                     rs);
                // Without a configuration row the page limit is 9999 lines, not 0.
                s.LineasPorHoja = 9999;
                if (!rs.EOF_())
                    s.LineasPorHoja = vb::CLng(vb::Variant(util.TextoACurrency(Campo(rs, "CantLineas")).ToDouble()));
                ModGlobal::gDB->CierraRecordset(rs);
            },
            [&] {
                s.EsEntregaParcialRemito =
                    ModGlobal::ValorBooleano(ModGlobal::Cfg(QStringLiteral("EntregaParcialRemito")), vb::Variant(true));
            },
            [&] {
                // Purchases and sales live in parallel tables that differ in this prefix, such as
                // C_MV_CPTE and V_MV_CPTE.
                s.PrefijoTabla = Compras ? QStringLiteral("C_") : QStringLiteral("V_");
                s.FiltroCpte = QStringLiteral(" WHERE TC = ") + ModGlobal::LiteralSQL(util.Rellena(vb::Trim(TC), 4)) +
                               QStringLiteral(" AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(vb::Trim(SucNroLetra));
                // A purchase voucher is told apart by the supplier's account, since two suppliers
                // can use the same number; a sales voucher by its complement, written as a whole
                // number.
                if (Compras)
                    s.FiltroCpte += QStringLiteral(" AND CUENTA = ") + ModGlobal::LiteralSQL(Proveedor);
                else
                    s.FiltroCpte += QStringLiteral(" AND IdComplemento = ") +
                                    QString::number(vb::CLng(vb::Variant(util.TextoADouble(IdComplemento))));
            },
        });
        // Its statements name the sales table: a purchase voucher is never corrected.
        if (!Compras && vb::Left(SucNroLetra, 4) == QLatin1String("9999") && Es(TC, "NP")) CorrigePedido(s);
        s.Pasos({
            [&] {
                // Asks the voucher type's own record which system it belongs to, which is separate
                // from the Compras parameter that picks the tables.
                s.EsSistemaCompras =
                    Es(ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), vb::Trim(TC), QStringLiteral("SISTEMA"),
                                                      QStringLiteral("Codigo"), ado::adBSTR, QString(), true, false),
                           "COMPRAS");
            },
            [&] { Abre(desde("MV_CPTE  ") + QStringLiteral(" ORDER BY ID "), *s.RsCpte); },
            [&] { Abre(desde("MV_CPTETAREAS  ") + WhrTareas + QStringLiteral(" ORDER BY ID "), s.RsTareas); },
            [&] {
                // For a sales order with prepared quantities the rows are read by ID and
                // WhrInsumos is left out; the other two cases apply it and differ only in the
                // sort.
                QString orden;
                if (s.EsFacturaNPPreparadas && Es(TC, "NP") && !s.EsSistemaCompras)
                    orden = QStringLiteral(" ORDER BY  ID");
                else if (ModGlobal::CfgEsSI(QStringLiteral("OrdenaPorCodigo")))
                    orden = WhrInsumos + QStringLiteral(" ORDER BY IDARTICULO ");
                else
                    orden = WhrInsumos + QStringLiteral(" ORDER BY ID ");
                Abre(desde("MV_CPTEINSUMOS  ") + orden, s.RsInsumos);
            },
            [&] {
                // Invoicing an order opens the article rows again with a condition of its own,
                // replacing the recordset of the step before. It has to come after that step, and
                // WhrInsumos plays no part in this query.
                if (!(Es(CpteDestino, "FC") || Es(CpteDestino, "FP")) || !Es(TC, "NP")) return;
                // An order may arrive without a letter; the caller then gets "A" back. The page
                // limit was looked up earlier and is not affected.
                if (LetraDestino.isEmpty()) LetraDestino = QStringLiteral("A");
                // With prepared orders only rows with something left to invoice are read:
                // CANTIDADAFACTURAR 4 is taken and 0 is left out.
                QString resto;
                if (ModGlobal::CfgEsSI(QStringLiteral("FacturaNPPreparadas")))
                    resto = QStringLiteral(" AND ((Cantidad >= 0 AND CANTIDADAFACTURAR  > 0 )) ORDER BY ID ");
                else if (ModGlobal::CfgEsSI(QStringLiteral("OrdenaPorCodigo")))
                    resto = QStringLiteral(" ORDER BY IDARTICULO");
                else
                    resto = QStringLiteral(" ORDER BY ID");
                Abre(desde("MV_CPTEINSUMOS  ") + resto, s.RsInsumos);
            },
            [&] {
                // The extra condition can be appended with AND because FiltroCpte already holds
                // the WHERE.
                Abre(desde("MV_CPTE_Observ  ") + QStringLiteral(" AND TIPO_OBS ='OC' ") + QStringLiteral(" ORDER BY ID "),
                     s.RsObserv);
            },
            [&] {
                // A voucher that does not exist reads as no route.
                if (!s.EsSistemaCompras)
                    IdRepartoRM = vb::CInt(vb::Variant(vb::Round(copiacpte::IdRepartoCpte(s))));
            },
        });
        // The fills share the state in s and read the recordsets opened above, so they run only
        // after all of those steps.
        copiacpte::CargaTareas(s);
        copiacpte::CargaArticulos(s);
        copiacpte::CargaOtrosConceptos(s);
    } catch (const copiacpte::Abandono&) {
    }
    // Closing stands after the catch, so that an abort in the middle of the copy releases the
    // recordsets as a complete run does.
    ModGlobal::gDB->CierraRecordset(s.RsTareas);
    ModGlobal::gDB->CierraRecordset(s.RsInsumos);
    ModGlobal::gDB->CierraRecordset(s.RsObserv);
    ModGlobal::gDB->CierraRecordset(s.RsListaConIva);
    if (s.RsArticulo) ModGlobal::gDB->CierraRecordset(*s.RsArticulo);
    // Only the copy's own header recordset is closed; one passed in stays open for its owner.
    if (!LrcsCpte) ModGlobal::gDB->CierraRecordset(s.RsCptePropio);
}
