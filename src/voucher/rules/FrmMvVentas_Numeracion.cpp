// The number a new voucher proposes: its letter (VAT rule, then the voucher type's own letters),
// its point of sale and next number from the booklet or the stored vouchers, the boxes locked or
// not as the type allows, a missing deposit filled; and the offer to move a stored voucher off
// the number an electronic invoice needs. Numbering only proposes: nothing is reserved, and the
// voucher key of V_MV_CPTE refuses a number saved twice.
#include "voucher/rules/FrmMvVentas_Numeracion.h"
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "documents/RenumeraCpte.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

namespace {

// The first row's column of a read on the main connection; a failed read raises to the caller's
// trap. Null when no row.
vb::Variant PrimerValor(const QString& sql, const QString& columna) {
    // The recordset belongs to this call and is closed before returning, so callers may run
    // several reads in a row on the shared connection. Only the first row is looked at, which is
    // why the booklet queries fix their order in FilaTipo.
    ado::Recordset rs;
    rs.Open(sql, ModGlobal::gDB->gCnn);
    vb::Variant valor;
    if (!rs.EOF_()) valor = rs.Fields(columna).Value;
    rs.Close();
    return valor;
}

// Existence test only: no column is read, so any select will do. A failed read raises here as in
// PrimerValor, which means a false answer is a real "no rows" and not a hidden error.
bool HayFilas(const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, ModGlobal::gDB->gCnn);
    const bool hay = !rs.EOF_();
    rs.Close();
    return hay;
}

// The booklet row of a voucher type: the lowest booklet, so the answer does not depend on the
// engine's order. `Condicion` narrows it further (it starts with " AND").
QString FilaTipo(const QString& Columna, const QString& TC, const QString& Condicion = QString()) {
    // Condicion is pasted straight after the type's literal and before ORDER BY, hence its leading
    // " AND". Callers pass the same column name to PrimerValor, which looks the value up by that
    // name.
    return QStringLiteral("SELECT TOP 1 ") + Columna + QStringLiteral(" FROM V_TA_CPTE WHERE CODIGO = ") +
           ModGlobal::LiteralSQL(UtilTexto().Rellena(TC)) + Condicion + QStringLiteral(" ORDER BY TALONARIO");
}

}  // namespace

// A stored key is four digits of point of sale, eight of number and one letter. With that fixed,
// zero-filled layout the greatest text is also the greatest number: "000300000041A" gives
// "00000041" and then "00000042". Sucursal must already have its four digits, because it is
// compared with the first four characters of the key; "3" would match nothing and restart at
// "00000001".
QString voucher::ProximoNumeroLibre(const QString& TC, const QString& Sucursal) {
    const UtilTexto util;
    const vb::Variant ultimo = PrimerValor(
        QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO FROM V_MV_CPTE WHERE TC = ") +
            ModGlobal::LiteralSQL(util.Rellena(TC)) + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 1, 4) = ") +
            ModGlobal::LiteralSQL(Sucursal),
        QStringLiteral("ULTIMO"));
    // MAX without matching vouchers still returns one row, holding NULL, so the test is on the
    // value and not on the end of the recordset.
    if (vb::IsNull(ultimo)) return QStringLiteral("00000001");
    return vb::Format(vb::Variant(util.ValorEntero(util.TextoCampo(ultimo).mid(4, 8)) + 1), QStringLiteral("00000000"));
}

// Only the point of sale changes and the caller keeps number and letter. The result is not checked
// against the stored vouchers here.
QString voucher::SucursalRenumerada(const QString& Sucursal) {
    const UtilTexto util;
    // In this format the 1 is a literal and the three zeros are digit places, so "0003" gives 3
    // and then "1003", and "0012" gives "1012".
    if (Sucursal.startsWith(QLatin1Char('0')))
        return vb::Format(vb::Variant(util.ValorEntero(Sucursal)), QStringLiteral("1000"));
    return QString::number(util.ValorEntero(Sucursal) + 1);
}

// A box the window does not have is skipped, so callers need not know which of the three exist.
void FrmMvVentas::NumerosEnabled(bool Si) {
    for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA"})
        if (ui::TextBox* caja = Campo(QLatin1String(campo))) caja->SetEnabled(Si);
}

// Points of sale are compared as numbers, so a setting of "3" matches a header holding "0003". A
// blank or zero point of sale answers false before any setting is read.
bool FrmMvVentas::PuntoVentaElectronico(const QString& Sucursal) const {
    const UtilTexto util;
    const int punto = util.ValorEntero(Sucursal);
    if (Sucursal.trimmed().isEmpty() || punto <= 0) return false;
    // Candidates are the window's own electronic point of sale, the setting of this computer,
    // whose key ends in the machine's name, and then the general keys. A new electronic point of
    // sale has to be added here too, or Talonario would take it for an ordinary one.
    QStringList puntos{mPuntoVentaEFC, ModGlobal::Cfg(QStringLiteral("PV_eFactura_") + UtilSistema().NombreEquipo())};
    for (const char* clave : {"PV_eFacturaCredito", "PV_EFACTURA", "PV_EFACTURA1", "PV_EFACTURA2", "PV_EFACTURA3",
                              "PV_EFACTURA4"})
        puntos << ModGlobal::Cfg(QLatin1String(clave));
    for (const QString& p : puntos)
        if (!p.trimmed().isEmpty() && util.ValorEntero(p) == punto) return true;
    return false;
}

// The steps run in the order listed and hand their results on through the locals captured by
// reference: the letter must be settled before the booklet is asked, and the number before it is
// published. The SUCURSAL, NUMERO and LETRA texts are written by Publica, so the rules before it
// work on locals. Reasignar asks for a check of the proposed number against the stored vouchers.
void FrmMvVentas::AsignarNumeroComprobante(bool Reasignar) {
    using ModGlobal::gUNegocio;
    const UtilTexto util;
    QString tc, condIva, letra, sucursal, numero;
    // Stop flag read by RunTrapped. Correccion raises it when a stored voucher is being corrected,
    // and Tipo when there is no voucher type.
    bool fin = false;
    // Set for the vouchers numbered under 9999. Electronica, Talonario and Reasignar leave at once
    // when it is on, so the values fixed by Interna reach Publica untouched.
    bool interna = false;
    auto escribe = [this](const char* campo, const QString& texto) {
        if (ui::TextBox* caja = Campo(QLatin1String(campo))) caja->SetText(texto);
    };
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Unidad"), [&] { gUNegocio = util.LimpiaTexto(gUNegocio); }},
        {QStringLiteral("Correccion"),
         [&] {
             // A voucher being corrected keeps the number it has: the boxes are opened for typing
             // and no later step may propose another one.
             if (!(mModificacionRemitos || mModificacionPedidos || mModificacionFacturas || mModificacionRecepcion)) return;
             NumerosEnabled(true);
             fin = true;
         }},
        {QStringLiteral("Tipo"),
         [&] {
             condIva = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
             tc = FNTC().trimmed();
             fin = tc.isEmpty();
         }},
        {QStringLiteral("LetraIva"),
         [&] {
             letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, condIva);
             // Runs after the VAT rule because it only replaces its B: condition 7 with B becomes
             // E, while condition 7 with another letter stays as it is.
             if (letra == QLatin1String("B") && util.ValorEntero(condIva) == 7) letra = QStringLiteral("E");
         }},
        {QStringLiteral("LetraTipo"),
         [&] {
             // For these types the booklet may only override the VAT letter with a single letter
             // other than A or B: "C" replaces it, whereas "A", "AB" or a blank leave the letter
             // of the VAT rule.
             if (UnoDe(tc, {"FC", "NC", "ND"})) {
                 const QString unidad = LblUneg->Caption().trimmed();
                 QString letras;
                 if (unidad.isEmpty()) {
                     letras = util.TextoCampo(PrimerValor(FilaTipo(QStringLiteral("LETRAS"), tc), QStringLiteral("LETRAS")));
                 } else {
                     // The booklets of the unit shown in the window come first. When they give no
                     // letters, the rows without a unit are asked, so a type set up once for the
                     // whole company still works.
                     letras = util.TextoCampo(PrimerValor(
                         FilaTipo(QStringLiteral("LETRAS"), tc,
                                  QStringLiteral(" AND UNEGOCIO = ") + ModGlobal::LiteralSQL(util.Rellena(unidad))),
                         QStringLiteral("LETRAS")));
                     if (letras.trimmed().isEmpty())
                         letras = util.TextoCampo(PrimerValor(
                             FilaTipo(QStringLiteral("LETRAS"), tc, QStringLiteral(" AND (UNEGOCIO = '' OR UNEGOCIO IS NULL)")),
                             QStringLiteral("LETRAS")));
                 }
                 letras = letras.trimmed();
                 if (letras.size() == 1 && !UnoDe(letras, {"A", "B"})) letra = letras;
             } else if (UnoDe(tc, {"RM", "NP", "TK", "FP"})) {
                 // These types do not follow the VAT rule: the letter worked out above is dropped
                 // for the first one of the booklet, so "RX" gives "R" and a blank gives "X".
                 const QString letras =
                     util.TextoCampo(PrimerValor(FilaTipo(QStringLiteral("LETRAS"), tc), QStringLiteral("LETRAS"))).trimmed();
                 letra = letras.isEmpty() ? QStringLiteral("X") : letras.left(1);
                 if (mRemitoTR) letra = QStringLiteral("R");
             }
             // Comes last so that it wins over every rule above, including the R just set for
             // mRemitoTR.
             if (mRemitoTransferencia && ModGlobal::CfgEsSI(QStringLiteral("RemitosTransferenciaX"))) letra = QStringLiteral("X");
         }},
        {QStringLiteral("Interna"),
         [&] {
             // The number comes from the stored vouchers under 9999 and not from a booklet. This
             // must run before the three steps that test interna.
             if (!UnoDe(tc, {"RM", "FP"}) || !mEsContadoNoFiscal) return;
             interna = true;
             sucursal = QStringLiteral("9999");
             letra = QStringLiteral("X");
             numero = voucher::ProximoNumeroLibre(tc, sucursal);
         }},
        {QStringLiteral("Electronica"),
         [&] {
             if (interna || !ModFacturacionElectronica::gEsElectronica) return;
             // For an electronic credit invoice the call is made only if its own point of sale is
             // configured; for other electronic vouchers it is always made. It has to come before
             // Talonario, which takes the point of sale from the header.
             if (!ModFacturacionElectronica::gEsCreditoElectronico || !ModGlobal::Cfg(QStringLiteral("PV_eFacturaCredito")).trimmed().isEmpty())
                 SucursalEFC();
         }},
        {QStringLiteral("Talonario"),
         [&] {
             if (interna) return;
             // The lookup gets a copy of the type, so whatever it does to its argument, tc stays
             // intact for the queries of the later steps.
             QString tipo = tc;
             sucursal = TextoEncabezado(QStringLiteral("SUCURSAL"));
             // An ordinary voucher chosen after an electronic one finds the electronic point of
             // sale still in the header: its booklet follows the agency's numbering and is not
             // this voucher's, so the booklets are walked as for a header without one.
             if (!ModFacturacionElectronica::gEsElectronica && PuntoVentaElectronico(sucursal)) sucursal.clear();
             numero.clear();
             // The letter goes in with an asterisk in front. Publica only trims blanks, so the
             // LETRA box receives what the lookup leaves in this variable.
             letra = QStringLiteral("*") + letra;
             bool modifica = false;
             ast::Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica, true,
                                          TextoEncabezado(QStringLiteral("FECHA")), gUNegocio, ModFacturacionElectronica::gEsElectronica);
         }},
        {QStringLiteral("Reasignar"),
         [&] {
             if (interna || !Reasignar) return;
             // Padding is needed twice: to build the thirteen-character key and because
             // ProximoNumeroLibre compares the first four characters.
             const QString suc = vb::Format(vb::Variant(util.ValorEntero(sucursal)), QStringLiteral("0000"));
             const QString clave =
                 suc + vb::Format(vb::Variant(util.ValorEntero(numero)), QStringLiteral("00000000")) + letra.trimmed();
             // The proposal is replaced only if this very key exists, letter included. The
             // replacement looks at all letters: with "000300000041A" taken and "000300000057B"
             // the greatest key, the number becomes "00000058". The nolock hint keeps the check
             // from waiting on a save in progress, so it may also see rows not yet committed.
             if (HayFilas(QStringLiteral("SELECT TC FROM V_MV_CPTE with(nolock) WHERE TC = ") +
                          ModGlobal::LiteralSQL(util.Rellena(tc)) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                          ModGlobal::LiteralSQL(clave)))
                 numero = voucher::ProximoNumeroLibre(tc, suc);
         }},
        {QStringLiteral("Publica"),
         [&] {
             // Widths match the slices of the stored key, so point of sale 3 and number 41 are
             // shown as "0003" and "00000041".
             escribe("SUCURSAL", vb::Format(vb::Variant(util.ValorEntero(sucursal)), QStringLiteral("0000")));
             escribe("NUMERO", vb::Format(vb::Variant(util.ValorEntero(numero)), QStringLiteral("00000000")));
             escribe("LETRA", letra.trimmed());
             gUNegocio = util.LimpiaTexto(gUNegocio);
         }},
        {QStringLiteral("Editable"),
         [&] {
             ado::Recordset rs;
             // Read without PrimerValor because a missing row has its own meaning here: a type
             // with no booklet row leaves the three boxes locked.
             rs.Open(FilaTipo(QStringLiteral("MODIFICANUMERACION"), tc), ModGlobal::gDB->gCnn);
             const bool hay = !rs.EOF_();
             const vb::Variant valor = hay ? rs.Fields(QStringLiteral("MODIFICANUMERACION")).Value : vb::Variant();
             rs.Close();
             NumerosEnabled(hay && vb::CBool(valor));
         }},
        {QStringLiteral("Deposito"),
         [&] {
             ui::TextBox* deposito = Campo(QStringLiteral("IdDeposito"));
             // A deposit already in the box is never replaced, and none is filled in while the
             // window is revalidating.
             if (mRevalidando || !deposito || !deposito->Text().isEmpty()) return;
             const QString porDefecto = ModGlobal::Cfg(QStringLiteral("DEPOSITODEFAULT")).trimmed();
             QString dep =
                 util.TextoCampo(PrimerValor(FilaTipo(QStringLiteral("IdDeposito"), tc), QStringLiteral("IdDeposito"))).trimmed();
             // The booklet's deposit comes before the configured default. The seller is consulted
             // only when both are blank.
             deposito->SetText(dep.isEmpty() ? porDefecto : dep);
             if (!deposito->Text().isEmpty()) return;
             dep = util.TextoCampo(PrimerValor(QStringLiteral("SELECT IdDeposito FROM V_TA_VENDEDORES WHERE IdVendedor = ") +
                                                   ModGlobal::LiteralSQL(util.Rellena(
                                                       TextoEncabezado(QStringLiteral("IdVendedor")).trimmed())),
                                               QStringLiteral("IdDeposito")))
                      .trimmed();
             // porDefecto is blank by now, since otherwise the box would have been filled above;
             // it takes the seller's deposit or stays empty.
             deposito->SetText(dep.isEmpty() ? porDefecto : dep);
         }},
        {QStringLiteral("Fiscal"),
         [&] {
             // Must follow Publica, which has just written the number this step blanks. Point of
             // sale and letter stay as proposed.
             if (ModGlobal::NombreEjecutable().startsWith(QLatin1String("KR")) && !ModFacturacionElectronica::gEsElectronica &&
                 UnoDe(FNTC().trimmed(), {"FC", "FC-C", "FC-R", "TK", "TKFC", "NC"}) && mCpteFiscal)
                 escribe("NUMERO", QString());
         }},
    };
    // An error in any step goes to the common handler under this routine's name, and the handler's
    // answer is returned to RunTrapped.
    vb::RunTrapped(pasos, [&] { return fin; }, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("AsignarNumeroComprobante"));
    });
}

// The four values identify a voucher already stored. The flags start as false, so it is moved only
// after the operator has answered yes.
void FrmMvVentas::RenumeraPorElectronica(const QString& TC, const QString& Sucursal, const QString& Numero,
                                         const QString& Letra) {
    bool autorizado = false;
    bool renumera = false;
    QString nueva;
    vb::RunIgnoringErrors({
        [&] {
            // A voucher that already has its row among the electronic ones is left alone: the
            // question is not asked and no step after it acts.
            autorizado = HayFilas(QStringLiteral("SELECT TC FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ") +
                                  ModGlobal::LiteralSQL(UtilTexto().Rellena(TC)) +
                                  QStringLiteral(" AND IDCOMPROBANTE = ") +
                                  ModGlobal::LiteralSQL(Sucursal + Numero + Letra));
        },
        [&] {
            if (autorizado) return;
            renumera = ui::MsgBox(QStringLiteral("Atención, el comprobante ") + TC + QStringLiteral(" ") + Sucursal +
                                      QStringLiteral(" ") + Numero + QStringLiteral(" ") + Letra +
                                      QStringLiteral(" ya se encuentra registrado,No podra continuar haste resolver este "
                                                     "inconveniente, -Desea que el Sistema renumere automaticamente el "
                                                     "comprobante existente, para poder utilizar el numero propuesto por "
                                                     "la electronica...?"),
                                  ui::vbYesNo | ui::vbQuestion, QStringLiteral("AVISO AL OPERADOR!")) == ui::vbYes;
        },
        [&] {
            if (renumera) nueva = voucher::SucursalRenumerada(Sucursal);
        },
        [&] {
            if (!renumera) return;
            QString sentencia;
            // The target repeats number and letter, and only the point of sale differs: 0003
            // 00000041 A is moved to 1003 00000041 A.
            RenumeraCpte().GeneraFacturaEnBaseAOtra(TC, Sucursal, Numero, Letra, nueva, Numero, Letra, false, sentencia);
        },
    });
}
