// Validator sections of the task and other-concept lines: the task among those offered on sales,
// its hours and hourly value; an other concept's description with the account it may carry, its
// amounts with and without VAT. Each completed line is totalled and the voucher total shown.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Str.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace T = ColTareas;
namespace O = ColOtrosConceptos;

// The marks around an account carried by an other concept's description.
const QString kMarca = QString(QChar(0x00FF));
// Built from kMarca, so it must stay declared after it: constants in one file are initialised in
// the order they are written.
const QString kMarcaDoble = kMarca + kMarca;

}  // namespace

// Works on the current row of the task grid and on what its cells already hold, so callers write
// the edited cell first. The voucher total is shown last, once the line has its new amounts.
void FrmMvVentas::TotalizaTarea(ValidacionContexto& c, const QString& IdTarea) {
    ui::GridModel& g = *MSFlexGrid1;
    mTotales->TotalizaLineaTareas(g, g.Row(), ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente), IdTarea,
                                  false, ChkServiciosExentos->Value() == 1);
    MuestraTotalCpte();
}

// An empty code is no error: the row is cleared from column 1 on and the section ends. Otherwise
// the steps run in order, and a FallaCampo in one of them throws, so the later ones are skipped.
void FrmMvVentas::ValidaTarea(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid1;
    const UtilTexto util;
    if (c.Valor.isEmpty()) {
        PasosValidacion(c, {[&] { ModGlobal::LimpiaFilaGrilla(g, g.Row(), 1); }});
        return;
    }
    // The context owns the recordset and rs only refers to it, so c.RsTabla must not be replaced
    // while the steps below run.
    c.RsTabla = std::make_shared<ado::Recordset>();
    ado::Recordset& rs = *c.RsTabla;
    // Reads the field when it is called, not when it is defined, so it may be used only after the
    // lookup step has filled rs.
    const auto campo = [&](const char* nombre) { return util.TextoCampo(rs.Fields(QLatin1String(nombre)).Value); };
    PasosValidacion(c, {
        // Tasks offered on sales: "V" among its sides, or no side given.
        [&] {
            QString tabla = QStringLiteral("V_TA_TAREAS");
            // Only the lookup gets the code padded to 4; c.Valor keeps what was typed and is what
            // the later steps pass on.
            QString codigo = util.Rellena(c.Valor, 4);
            QString clave = QStringLiteral("IDTAREA");
            // The parentheses matter: AND binds tighter than OR, so without them a task with no
            // side given would match whatever its code.
            const QString condicion =
                QStringLiteral("IDTAREA = ") + ModGlobal::LiteralSQL(codigo) +
                QStringLiteral(" AND (CHARINDEX('V', HABILITARPARA) > 0 OR HABILITARPARA IS NULL OR HABILITARPARA = '')");
            // The row is cleared before FallaCampo because that call throws. IDTAREA has no line
            // in the dispatch table, so CampoValida does not put the old contents back.
            if (!ModGlobal::BuscaRegistro(tabla, codigo, clave, &rs, ado::adBSTR, condicion)) {
                ModGlobal::LimpiaFilaGrilla(g, g.Row(), 1);
                FallaCampo(c, QStringLiteral("El Código Informado no es correcto"));
            }
        },
        // A repeated task is only pointed out.
        [&] {
            int32_t otra = 0;
            if (mCmnCptes->TareaRepetida(g, c.Valor, g.Row(), otra))
                ui::MsgBox(QStringLiteral("Tarea/Servicio ya informado en la Linea: ") + vb::Str(vb::Variant(otra)),
                           ui::vbQuestion | ui::vbOKOnly, QStringLiteral("Aviso al Operador"));
        },
        [&] {
            // A whole-voucher pass keeps the task data and hours already in the line. The return
            // leaves only this step; the remark and the totalling below still run.
            if (mRevalidando) return;
            DatosTarea(rs);
            // Hours already in the cell are kept; only an empty one takes the task's estimate.
            // FormateaMinutos needs horas and resto as arguments, but they are not read
            // afterwards.
            if (g.TextMatrix(g.Row(), T::Cantidad).isEmpty()) {
                int32_t horas = 0, resto = 0;
                g.SetTextMatrix(g.Row(), T::Cantidad,
                                ModGlobal::FormateaMinutos(util.TextoADouble(campo("HorasEstimadas")), horas, resto,
                                                           false));
            }
        },
        [&] {
            // Runs in a whole-voucher pass too, but a remark that is already there is never
            // overwritten; one made only of blanks counts as empty.
            if (g.TextMatrix(g.Row(), T::ObservAdic).trimmed().isEmpty())
                g.SetTextMatrix(g.Row(), T::ObservAdic, campo("descripcionadicional"));
        },
        [&] {
            // The extra data are asked for only when the setting and the task both want them, and
            // not during a whole-voucher pass.
            if (ModGlobal::CfgEsSI(QStringLiteral("DatosAdicionalesTareasVentas")) &&
                ModGlobal::ValorBooleano(campo("pidedatosadic"), vb::Variant(false)) && !mRevalidando)
                DatosAdic(c.Valor, rs);
        },
        [&] { TotalizaTarea(c, c.Valor); },
    });
}

void FrmMvVentas::ValidaHorasEstimadas(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid1;
    PasosValidacion(c, {
        [&] {
            // The test is made on rounded minutes, so an entry worth 0.4 of a minute becomes 0 and
            // is refused. The cell then receives the text as typed, not the minutes.
            const double minutos = vb::Round(ModGlobal::ConvierteAMinutos(c.Valor, QString(), QString(), true));
            if (minutos <= 0) FallaCampo(c, QStringLiteral("La cantidad de horas debe ser mayor a cero"));
        },
        [&] { g.SetTextMatrix(g.Row(), T::Cantidad, c.Valor); },
        [&] { TotalizaTarea(c, g.TextMatrix(g.Row(), T::IdTarea)); },
    });
}

void FrmMvVentas::ValidaValorHora(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid1;
    const UtilTexto util;
    // Stands before the steps because it may rewrite c.Valor in normal form, which they then read.
    // An empty value passes it.
    ExigeNumero(c);
    PasosValidacion(c, {
        [&] {
            QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente);
            // The line is exempt if either the voucher's check box or its own Exento cell says so;
            // any value other than 0 counts, -1 included.
            const bool exento = ChkServiciosExentos->Value() == 1 || util.ValorEntero(g.TextMatrix(g.Row(), T::Exento)) != 0;
            // The typed value is not stored as such: it is turned into the amount without VAT by
            // letter, exemption and the line's rate, and TotalizaTarea then works from the row.
            g.SetTextMatrix(g.Row(), T::ImporteSinIva,
                            vb::CStr(mTotales->ImporteSinIvaSegunLetra(util.TextoACurrency(c.Valor), letra, false, exento,
                                                                       util.TextoADouble(g.TextMatrix(g.Row(), T::TasaIva)))));
        },
        [&] { TotalizaTarea(c, g.TextMatrix(g.Row(), T::IdTarea)); },
    });
}

// Used by both amount sections after they have written their cell. c.Valor must still be the typed
// amount, since it decides whether a line with no description gets the dots.
void FrmMvVentas::TotalizaOtroConcepto(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid3;
    mTotales->TotalizaLineaOtrosConceptos(g, g.Row(), ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente), false,
                                          false, ChkOtrosExentos->Value() == 1);
    // A line with an amount and no description gets one.
    if (vb::Val(c.Valor) != 0 && g.TextMatrix(g.Row(), O::Detalle).trimmed().isEmpty())
        g.SetTextMatrix(g.Row(), O::Detalle, QStringLiteral("..."));
}

void FrmMvVentas::ValidaOCDescripcion(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid3;
    if (c.Valor.isEmpty()) {
        PasosValidacion(c, {[&] { ModGlobal::LimpiaFilaGrilla(g, g.Row(), 1); }});
        return;
    }
    // Working copy shared by both steps: the second one looks at the text as the first left it,
    // without marks.
    QString texto = c.Valor;
    PasosValidacion(c, {
        // The account between the two pairs of marks; without a second pair none is taken.
        [&] {
            if (!texto.startsWith(kMarcaDoble)) return;
            // The search starts at 2 to skip the opening pair. With the marks around 4110 the
            // closing pair is at 6, and mid(2, 4) gives 4110; with nothing between the pairs it is
            // at 2 and the account is empty.
            const int fin = texto.indexOf(kMarcaDoble, 2);
            if (fin >= 0) g.SetTextMatrix(g.Row(), O::Cuenta, texto.mid(2, fin - 2));
            // Marks become blanks, paired or not, and the account stays as the first word of the
            // description, where the next step looks for it. The cell and the box get the new
            // text; c.Valor keeps the marks.
            texto = texto.replace(kMarca, QStringLiteral(" ")).trimmed();
            g.SetTextMatrix(g.Row(), O::Detalle, texto);
            c.Texto->SetText(texto);
        },
        // A first word that is a retention account marks the line as carrying no VAT.
        [&] {
            // At least one character must precede the blank, so a text of a single word is not
            // looked up. For "4110 Freight" the blank is at 4 and the code searched is 4110.
            const int blanco = texto.indexOf(QLatin1Char(' '));
            if (texto.isEmpty() || blanco < 1) return;
            const QString medio = ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), texto.left(blanco),
                                                             QStringLiteral("MedioDePago"), QStringLiteral("Codigo"))
                                      .trimmed();
            if (medio.compare(QLatin1String("RB"), Qt::CaseInsensitive) == 0 ||
                medio.compare(QLatin1String("RG"), Qt::CaseInsensitive) == 0 ||
                medio.compare(QLatin1String("RI"), Qt::CaseInsensitive) == 0) {
                // Both cells are written only on a match; any other first word leaves them as they
                // were.
                g.SetTextMatrix(g.Row(), O::Iva, QStringLiteral("-1"));
                g.SetTextMatrix(g.Row(), O::TipoBono, medio);
            }
        },
    });
}

// The typed amount is the net one, so it goes into its cell unchanged, and before the totalling
// that reads the row.
void FrmMvVentas::ValidaOCImporteSinIva(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid3;
    ExigeNumero(c);
    PasosValidacion(c, {
        [&] { g.SetTextMatrix(g.Row(), O::ImporteSinIva, c.Valor); },
        [&] { TotalizaOtroConcepto(c); },
    });
}

void FrmMvVentas::ValidaOCImporte(ValidacionContexto& c) {
    // A whole-voucher pass leaves here, so it neither checks the number again nor derives the net
    // amount a second time.
    if (mRevalidando) return;
    ui::GridModel& g = *MSFlexGrid3;
    const UtilTexto util;
    ExigeNumero(c);
    PasosValidacion(c, {
        [&] {
            g.SetTextMatrix(g.Row(), O::Importe,
                            ModGlobal::FmtMoneda(c.Valor, vb::Variant(ModGlobal::kDecimalesConfigurados), false));
        },
        [&] {
            QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente);
            // Worked out from the typed value, not from the rounded text just put in Importe. The
            // rate passed is 0, where the hourly value passes the line's own.
            g.SetTextMatrix(g.Row(), O::ImporteSinIva,
                            vb::CStr(mTotales->ImporteSinIvaSegunLetra(util.TextoACurrency(c.Valor), letra, false,
                                                                       ChkOtrosExentos->Value() == 1, 0)));
        },
        [&] { TotalizaOtroConcepto(c); },
    });
}
