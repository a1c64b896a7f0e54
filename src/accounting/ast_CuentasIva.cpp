// The accounts of a voucher's tax components (VAT, surcharge, perceptions, internal tax, ITC,
// discount) on the sales and the purchase side, the voucher types the accounting books types
// under, the retention and discount accounts of receipts and payments, and whether a voucher's
// entry has a customer line. Everything is read afresh at every call.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Strings.h"

namespace ast {

using namespace numeracion;
using ModGlobal::Apostrofos;

namespace {

// There is no filter and no order here; the functions below read only the row the recordset opens
// on, so the table is treated as a single row of defaults.
const QString kCuentasIva = QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  ");

// A settings column as an account: null-safe and trimmed, so NULL, empty and blank are "not set".
QString Cuenta(ado::Recordset& rs, const char* columna) { return vb::Trim(Texto(rs, QLatin1String(columna))); }

// Trimmed like a column, so a setting holding only blanks counts as empty and SiVacia goes on to
// the next source.
QString Ajuste(const char* clave) { return vb::Trim(ModGlobal::Cfg(QLatin1String(clave))); }

// Fills the account from the source only while it is still empty.
void SiVacia(QString& cuenta, const QString& fuente) {
    // The order of the SiVacia calls is the order of precedence. The source is an argument, so its
    // column or setting is read even when the account is already filled and the value is then
    // dropped.
    if (cuenta.isEmpty()) cuenta = fuente;
}

// Closes the recordset before opening it again. AbrirRecordset is handed a local copy of the text,
// so the shared constant kCuentasIva stays as it is.
void Abre(const QString& consulta, ado::Recordset& rs) {
    ModGlobal::gDB->CierraRecordset(rs);
    QString sql = consulta;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
}

QString SentenciaInput(const QString& vista, const QString& columnaMotivo, const QString& Motivo, int16_t CondIva) {
    // The view and column names are joined in without escaping, so they must stay fixed names
    // written in the code. Motive and condition both go through Codigo4: condition 2 is compared
    // as a code of width 4, not as a number.
    return QStringLiteral("SELECT * FROM ") + vista + QStringLiteral(" with(nolock) WHERE ") + columnaMotivo +
           QStringLiteral(" = '") + Codigo4(Motivo) + QStringLiteral("' AND CONDIVA = '") +
           Codigo4(QString::number(CondIva)) + QStringLiteral("'");
}

// The input row of the motive and condition in the side's view (only with a motive).
void AbreInput(const QString& vista, const QString& columnaMotivo, const QString& Motivo, int16_t CondIva,
               ado::Recordset& rs) {
    Abre(SentenciaInput(vista, columnaMotivo, Motivo, CondIva), rs);
}

}  // namespace

// Gives other callers the same statement that CuentaIVADF opens for its input row. The view and
// column names are repeated there, so a change to one must be made in both.
QString SentenciaInputVentas(const QString& Motivo, int16_t CondIva) {
    return SentenciaInput(QStringLiteral("V_TA_INPUT_VENTAS"), QStringLiteral("IDMOTIVOVTA"), Motivo, CondIva);
}

// Purchase side. Each account is taken from the first source that has it: the input row of the
// motive and condition, then the TA_CUENTASIVA row, then, for internal tax and discount, a
// setting. The steps share both recordsets and the two flags; these start false, so if a query
// yields no row, the steps that depend on it do nothing.
void CuentaIVACF(int16_t CondIva, QString& CuentaIva, QString& CuentaIvaRec, QString& CuentaImpInt,
                 QString& CuentaDescuento, QString& CuentaPercIva, QString& CuentaPercIB, QString& CuentaPercGan,
                 const QString& Motivo, QString& CuentaITC) {
    ado::Recordset input, tabla;
    bool conInput = false, conTabla = false;
    vb::RunTrapped(
        {
            [&] {
                // The emptying is needed for more than tidiness: SiVacia fills only empty
                // accounts, so a value passed in by the caller would block every later source.
                for (QString* c : {&CuentaIva, &CuentaIvaRec, &CuentaImpInt, &CuentaDescuento, &CuentaPercIva,
                                   &CuentaPercIB, &CuentaPercGan, &CuentaITC})
                    c->clear();
            },
            [&] {
                // Without a motive conInput stays false, and all the accounts come from the table
                // and the settings.
                if (Motivo.isEmpty()) return;
                AbreInput(QStringLiteral("V_TA_INPUT_COMPRAS"), QStringLiteral("IDMOTIVOCPRA"), Motivo, CondIva,
                          input);
                conInput = HayFila(input);
            },
            [&] {
                if (!conInput) return;
                CuentaIva = Cuenta(input, "CFI_IVARI");
                // Only condition 2 has a surcharge account on this side; for the others it stays
                // empty.
                if (CondIva == 2) CuentaIvaRec = Cuenta(input, "CFI_IVARNI");
                CuentaPercIva = Cuenta(input, "C_CFI_PERCIVA");
                CuentaPercIB = Cuenta(input, "C_CFI_PERCIB");
                CuentaPercGan = Cuenta(input, "C_CFI_PERCGAN");
                CuentaImpInt = Cuenta(input, "C_CFI_IMPINT");
                CuentaITC = Cuenta(input, "C_CFI_IMPITC");
                CuentaDescuento = Cuenta(input, "C_CFI_DESCUENTO");
            },
            [&] {
                // Opened even when the input row was found, because that row may have left some
                // accounts blank.
                Abre(kCuentasIva, tabla);
                conTabla = HayFila(tabla);
            },
            [&] {
                if (!conTabla) return;
                // Indexed by CondIva - 1. Conditions 3 and 6 read CFI_IVARI2, condition 5 reads
                // CFI_IVARI3 and the rest read CFI_IVARI.
                static const char* const kPorCondicion[] = {"CFI_IVARI", "CFI_IVARI", "CFI_IVARI2", "CFI_IVARI",
                                                            "CFI_IVARI3", "CFI_IVARI2", "CFI_IVARI"};
                // Keeps the index inside the seven entries. A condition outside 1 to 7 still gets
                // a tax account, from CFI_IVARI in the next step.
                if (CondIva < 1 || CondIva > 7) return;
                SiVacia(CuentaIva, Cuenta(tabla, kPorCondicion[CondIva - 1]));
                if (CondIva == 2) SiVacia(CuentaIvaRec, Cuenta(tabla, "CFI_IVARI1"));
                else CuentaIvaRec.clear();
            },
            [&] {
                if (!conTabla) return;
                // Second chance for a condition whose own column is blank: condition 5 with
                // CFI_IVARI3 empty ends up with CFI_IVARI.
                SiVacia(CuentaIva, Cuenta(tabla, "CFI_IVARI"));
                SiVacia(CuentaPercIva, Cuenta(tabla, "C_CFI_PERCIVA"));
                SiVacia(CuentaPercIB, Cuenta(tabla, "C_CFI_PERCIB"));
                SiVacia(CuentaPercGan, Cuenta(tabla, "C_CFI_PERCGAN"));
                SiVacia(CuentaImpInt, Cuenta(tabla, "C_CFI_IMPINT"));
                // ITC has no column of its own read from this table, so it borrows the internal
                // tax account. It must follow the line that fills CuentaImpInt, or it would copy
                // an account still empty.
                SiVacia(CuentaITC, CuentaImpInt);
                SiVacia(CuentaDescuento, Cuenta(tabla, "C_CFI_DESCUENTO"));
            },
            [&] {
                if (!conTabla) return;
                // Reached with an empty account only when both the input row and the table left
                // internal tax blank. ITC is then tried again, since the earlier copy had nothing
                // to take.
                SiVacia(CuentaImpInt, Ajuste("CuentaImpuestoInterno"));
                SiVacia(CuentaITC, CuentaImpInt);
            },
            [&] {
                // Last source for the discount. As with internal tax, the setting is read only
                // when the table has a row; otherwise the account stays as the input row left it.
                if (conTabla) SiVacia(CuentaDescuento, Ajuste("CuentaDesCuentosRecibidos"));
            },
        },
        Trampa(QStringLiteral("CuentaIVACF")));
    // Closed outside the steps, so a step that returns early does not skip it. With no motive,
    // input was never opened and is still passed here.
    ModGlobal::gDB->CierraRecordset(input);
    ModGlobal::gDB->CierraRecordset(tabla);
}

// Sales side, with the same precedence and flags as CuentaIVACF. The differences are in the choice
// of the tax account by condition, and in the surcharge account, which comes only from the table
// and is filled for any condition.
void CuentaIVADF(int16_t CondIva, QString& CuentaIva, QString& CuentaIvaRec, QString& CuentaPercIva,
                 QString& CuentaPercIB, QString& CuentaImpInt, QString& CuentaDescuento, const QString& Motivo,
                 QString& CuentaITC) {
    ado::Recordset input, tabla;
    bool conInput = false, conTabla = false;
    vb::RunTrapped(
        {
            [&] {
                for (QString* c :
                     {&CuentaIva, &CuentaIvaRec, &CuentaPercIva, &CuentaPercIB, &CuentaImpInt, &CuentaDescuento,
                      &CuentaITC})
                    c->clear();
            },
            [&] {
                if (Motivo.isEmpty()) return;
                AbreInput(QStringLiteral("V_TA_INPUT_VENTAS"), QStringLiteral("IDMOTIVOVTA"), Motivo, CondIva, input);
                conInput = HayFila(input);
            },
            [&] {
                if (!conInput) return;
                // Conditions 2 and 6 share one column of the input row; every other condition uses
                // DFI_IVARI.
                CuentaIva = Cuenta(input, CondIva == 2 || CondIva == 6 ? "DFI_IVARNI" : "DFI_IVARI");
                CuentaPercIva = Cuenta(input, "V_DFI_PERCIVA");
                CuentaPercIB = Cuenta(input, "V_DFI_PERCIB");
                CuentaImpInt = Cuenta(input, "V_DFI_IMPINT");
                CuentaITC = Cuenta(input, "V_DFI_IMPITC");
                CuentaDescuento = Cuenta(input, "V_DFI_DESCUENTO");
            },
            [&] {
                Abre(kCuentasIva, tabla);
                conTabla = HayFila(tabla);
            },
            [&] {
                if (!conTabla) return;
                // Here the general column comes before the condition's own, the reverse of
                // CuentaIVACF: with DFI_IVARI filled, condition 3 gets that account and DFI_IVACF
                // is not read. Conditions other than 2 to 6 have no further column and may stay
                // empty.
                SiVacia(CuentaIva, Cuenta(tabla, "DFI_IVARI"));
                if (CuentaIva.isEmpty()) {
                    if (CondIva == 2 || CondIva == 6) CuentaIva = Cuenta(tabla, "DFI_IVARNI");
                    else if (CondIva == 3 || CondIva == 4) CuentaIva = Cuenta(tabla, "DFI_IVACF");
                    else if (CondIva == 5) CuentaIva = Cuenta(tabla, "DFI_IVARM");
                }
                SiVacia(CuentaIvaRec, Cuenta(tabla, "DFI_IVAREC"));
            },
            [&] {
                if (!conTabla) return;
                // The V_ columns win, and the DFI_RETPERC and DFI_RETIBTOS columns serve as
                // fallback for the two perceptions. Swapping the lines of a pair would change
                // which account is booked.
                SiVacia(CuentaPercIva, Cuenta(tabla, "V_DFI_PERCIVA"));
                SiVacia(CuentaPercIva, Cuenta(tabla, "DFI_RETPERC"));
                SiVacia(CuentaPercIB, Cuenta(tabla, "V_DFI_PERCIB"));
                SiVacia(CuentaPercIB, Cuenta(tabla, "DFI_RETIBTOS"));
                SiVacia(CuentaImpInt, Cuenta(tabla, "V_DFI_IMPINT"));
            },
            [&] {
                if (!conTabla) return;
                // ITC is filled only after internal tax has gone through its last source, so a
                // single copy is enough here.
                SiVacia(CuentaImpInt, Ajuste("CuentaImpuestoInterno"));
                SiVacia(CuentaITC, CuentaImpInt);
            },
            [&] {
                if (conTabla) SiVacia(CuentaDescuento, Cuenta(tabla, "V_DFI_DESCUENTO"));
            },
            [&] {
                if (conTabla) SiVacia(CuentaDescuento, Ajuste("CuentaDesCuentosOtorgados"));
            },
        },
        Trampa(QStringLiteral("CuentaIVADF")));
    ModGlobal::gDB->CierraRecordset(input);
    ModGlobal::gDB->CierraRecordset(tabla);
}

// Types on the list, and the two aliases, are translated through the setting "EQU_" plus the type.
// Any other type comes back trimmed but otherwise unchanged. If the setting of a listed type is
// blank, the result is empty.
QString ObtieneTCEquivalente(const QString& TC) {
    const QString tipo = vb::Trim(TC);
    static const char* const kConEquivalencia[] = {"FC", "NC", "ND", "TK", "TKFC", "FP", "CB", "CBCT", "PG",
                                                   "FCC", "FPC", "NCC", "NDC"};
    QString clave;
    // The two aliases are not on the list, so the loop below leaves the key set here alone: " lncc
    // " reads the setting EQU_NCC.
    if (tipo.compare(QLatin1String("LNCC"), Qt::CaseInsensitive) == 0) clave = QStringLiteral("NCC");
    else if (tipo.compare(QLatin1String("LNDC"), Qt::CaseInsensitive) == 0) clave = QStringLiteral("NDC");
    // Takes the spelling of the list, not that of the caller, so "fc" and "FC" both read EQU_FC.
    for (const char* t : kConEquivalencia)
        if (tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) clave = QLatin1String(t);
    if (clave.isEmpty()) return tipo;
    return vb::Trim(ModGlobal::Cfg(QStringLiteral("EQU_") + clave));
}

// Recibo picks the receipt columns (CB_) or the payment columns (PG_). The three retentions fall
// back to a column shared by both sides, the discount to a setting.
void CuentaRetenciones(QString& RetIVA, QString& RetIB, QString& RetGan, QString& Descuento, bool Recibo) {
    ado::Recordset tabla;
    bool conTabla = false;
    // For payments this is a different setting from the CuentaDesCuentosRecibidos that CuentaIVACF
    // uses.
    const char* const ajusteDescuento = Recibo ? "CuentaDesCuentosOtorgados" : "CuentaDesCuentosObtenidos";
    // The side's column, or the shared fallback when it is empty.
    const auto columna = [&](const char* recibo, const char* pago, const char* respaldo) {
        const QString propia = Cuenta(tabla, Recibo ? recibo : pago);
        return propia.isEmpty() ? Cuenta(tabla, respaldo) : propia;
    };
    // Emptied first, so a failing step never leaves what the caller passed in.
    RetIVA.clear();
    RetIB.clear();
    RetGan.clear();
    Descuento.clear();
    vb::RunTrapped(
        {
            [&] {
                Abre(kCuentasIva, tabla);
                conTabla = HayFila(tabla);
            },
            [&] {
                // With no table row the discount can still come from its setting, while the three
                // retention accounts stay empty.
                if (!conTabla) Descuento = Ajuste(ajusteDescuento);
            },
            [&] {
                if (conTabla) RetIVA = columna("CB_RETIVA", "PG_RETIVA", "CFI_RETPERC");
            },
            [&] {
                if (conTabla) RetGan = columna("CB_RETGAN", "PG_RETGAN", "CFI_RETIGAN");
            },
            [&] {
                if (conTabla) RetIB = columna("CB_RETIB", "PG_RETIB", "CFI_RETIBTOS");
            },
            [&] {
                if (!conTabla) return;
                Descuento = Cuenta(tabla, Recibo ? "CB_DESCUENTO" : "PG_DESCUENTO");
                SiVacia(Descuento, Ajuste(ajusteDescuento));
            },
        },
        Trampa(QStringLiteral("CuentaIVADF")));
    ModGlobal::gDB->CierraRecordset(tabla);
}

// The inner join drops entry lines whose account is not in MA_CUENTAS, so those never count as
// customer lines. The type is padded by Codigo4 and the branch is trimmed, but number and letter
// are compared just as passed. No errors are trapped here.
bool AsientoTieneCuentaCliente(const QString& TC, const QString& Sucursal, const QString& Numero,
                               const QString& Letra) {
    QString sql = QStringLiteral("SELECT * FROM MV_ASIENTOS with(nolock) INNER JOIN MA_CUENTAS ON "
                                 "MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO WHERE MA_CUENTAS.TipoVista = 'CL' AND "
                                 "MV_ASIENTOS.TC = '") +
                  Codigo4(TC) + QStringLiteral("' AND MV_ASIENTOS.SUCURSAL = '") + Apostrofos(vb::Trim(Sucursal)) +
                  QStringLiteral("' AND MV_ASIENTOS.NUMERO = '") + Apostrofos(Numero) +
                  QStringLiteral("' AND MV_ASIENTOS.LETRA = '") + Apostrofos(Letra) + QStringLiteral("'");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const bool hay = HayFila(rs);
    ModGlobal::gDB->CierraRecordset(rs);
    return hay;
}

}  // namespace ast
