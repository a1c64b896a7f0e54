// [F2]'s save of an article that exists: its master codes from the descriptions, an automatic
// scale barcode, the article row and its price row in one transaction; after the commit the
// picture, the replication request and the internal-number barcode.
#include "ArticuloGrabacion.h"
#include "FrmArtAlta.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "platform/ui/Controls.h"

using ArticuloGrabacion::ArticuloEnPantalla;

// Saves an existing article as a chain of named steps run in order by vb::RunTrapped. Instantanea
// fills the snapshot, later steps complete it and collect SQL in mSentencias, and Transaccion
// sends the lot; only ElCodigo may insert master rows before that. Setting fin ends the chain
// early, and guardado tells the error handler whether the commit is already behind. mHayError
// starts true and is cleared here only after the transaction, so an earlier exit counts as a
// failed save.
void FrmArtAlta::ActualizarDatos() {
    mHayError = true;
    mIndiceError = 0;
    DB_Dll& db = ModGlobal::gDB.Get();
    UtilTexto util;
    ArticuloEnPantalla a;
    QString A;
    bool fin = false;
    bool guardado = false;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("datos"),
         [&] {
             if (!Instantanea(a)) {
                 fin = true;
                 return;
             }
             // A is the trimmed code, which the balanza step can test digit by digit; where it
             // serves as a key it is widened again to 25 characters with Rellena.
             A = a.IdArticulo.trimmed();
             mIdLista = pIdLista;
         }},
        {QStringLiteral("maestros"),
         [&] {
             // The codes come from the descriptions alone; an empty description gives no code.
             const auto codigo = [&](QString& desc, const char* tabla, QString& cod) {
                 // Cleared first, so that an empty description leaves an empty code and still
                 // counts as success. False means that ElCodigo neither found nor created a code,
                 // and the save then stops.
                 cod.clear();
                 if (desc.isEmpty()) return true;
                 cod = ElCodigo(QLatin1String(tabla), desc);
                 return !cod.isEmpty();
             };
             QString R, T, U;
             // The || stops at the first master that fails, so the later ones are neither looked
             // up nor created.
             if (!codigo(a.DescRubro, "v_ta_rubros", R) || !codigo(a.DescTipo, "V_TA_TipoArticulo", T) ||
                 !codigo(a.DescUnidad, "v_ta_unidad", U)) {
                 fin = true;
                 return;
             }
             // Only the unit has a fallback code; rubro and brand may stay without one.
             if (U.trimmed().isEmpty()) U = QStringLiteral("UD");
             a.IdRubro = util.Rellena(R, 4);
             a.IdTipo = util.Rellena(T, 4);
             a.IdUnidad = util.Rellena(U, 4);
             // The boxes receive the same four-character codes that the row will carry, so screen
             // and table agree.
             Caja(QStringLiteral("IdRubro"))->SetText(a.IdRubro);
             Caja(QStringLiteral("IdTipo"))->SetText(a.IdTipo);
             Caja(QStringLiteral("IdUnidad"))->SetText(a.IdUnidad);
             // A new row takes the looked-up caption, else the typed text; only "UD" may be "UNIDAD".
             const auto nueva = [](const QString& etiqueta, const QString& desc) {
                 return etiqueta.trimmed().isEmpty() ? desc : etiqueta;
             };
             QString nuevaUnidad = nueva(a.LblUnidad, a.DescUnidad);
             // The test uses U and not a.IdUnidad, which has been widened to four characters and
             // would no longer equal "UD".
             if (nuevaUnidad.trimmed().isEmpty() && U == QLatin1String("UD")) nuevaUnidad = QStringLiteral("UNIDAD");
             using namespace ArticuloGrabacion;
             // The list is a member and may still hold statements from an earlier attempt, which
             // would otherwise run again. Master rows go in first, ahead of the article row that
             // refers to their codes.
             mSentencias.clear();
             mSentencias << SentenciasMaestro(Rubros(), R, nueva(a.LblRubro, a.DescRubro), a.DescRubro)
                         << SentenciasMaestro(Marcas(), T, nueva(a.LblTipo, a.DescTipo), a.DescTipo)
                         << SentenciasMaestro(Unidades(), U, nuevaUnidad, a.DescUnidad);
         }},
        {QStringLiteral("balanza"),
         [&] {
             // Only a weighable article without a barcode gets one here; a typed barcode is kept.
             if (!a.Pesable || !a.Codigo.trimmed().isEmpty()) return;
             bool numero = !A.isEmpty();
             for (QChar c : A)
                 if (!c.isDigit()) numero = false;
             // With mDigitosBalanza at 5, article 123 gets 00123. A longer number is kept whole,
             // since rightJustified does not cut by default, and a code with any other character
             // is used as it stands.
             a.Codigo = numero ? A.rightJustified(mDigitosBalanza, QLatin1Char('0')) : A;
             Caja(QStringLiteral("Codigo"))->SetText(a.Codigo);
         }},
        {QStringLiteral("articulo"),
         [&] {
             mSentencias << ArticuloGrabacion::UpdateArticulo(a, A);
             mIndiceError = 2;
         }},
        {QStringLiteral("precio"),
         [&] {
             QString L, nombre;
             // When there is no list to price under, the article is still saved, just without a
             // price statement.
             if (!ListaDelPrecio(L, nombre)) return;
             ado::Recordset rs;
             QString sql = QStringLiteral("SELECT IDARTICULO FROM V_MA_PRECIOS WHERE IDLISTA = ") + ModGlobal::LiteralSQL(L) +
                           QStringLiteral(" AND IDARTICULO = ") + ModGlobal::LiteralSQL(util.Rellena(A, 25));
             db.AbrirRecordset(sql, rs);
             // This read chooses between update and insert before the transaction starts, so
             // another station can still add the same price row in between; the message given to
             // Transaccion covers that case.
             const bool existe = rs.State() != 0 && !rs.EOF_();
             db.CierraRecordset(rs);
             mSentencias << (existe ? ArticuloGrabacion::UpdatePrecio(a, A, L, nombre)
                                    : ArticuloGrabacion::InsertPrecio(a, A, L, nombre));
         }},
        {QStringLiteral("transaccion"),
         [&] {
             // On failure the chain ends with mHayError still true, and the picture and barcode
             // steps do not run.
             if (!Transaccion(QStringLiteral("Otro puesto grabó al mismo tiempo el precio de este artículo. No se grabó "
                                             "nada: pulse F2 nuevamente."))) {
                 fin = true;
                 return;
             }
             // Raised straight after the commit, so that an error in the picture or barcode step
             // reaches RespuestaError as one that came after the article was stored.
             guardado = true;
             CodArtNuevo = util.Rellena(A, 25);
             mHayError = false;
         }},
        {QStringLiteral("imagen"), [&] { GuardaImagen(A, false); }},
        {QStringLiteral("barra automatica"),
         [&] {
             if (!ModGlobal::CfgEsSI(QStringLiteral("CodigoBarraAutomatico"))) return;
             QString sql = QStringLiteral("SELECT * FROM v_ma_articulos WHERE IDARTICULO = ") +
                           ModGlobal::LiteralSQL(util.Rellena(A, 25));
             // ADO opens recordsets read-only by default; the optimistic lock is what lets
             // SetValue and Update write through this one.
             db.AbrirRecordset(sql, mRsArticulo, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
             if (mRsArticulo.State() != 0 && !mRsArticulo.EOF_()) {
                 mRsArticulo.MoveFirst();
                 // Overwrites whatever barcode the row holds, including one from the balanza step,
                 // with the row's id widened to 25 characters. It needs the committed row and lies
                 // outside the transaction.
                 mRsArticulo.SetValue(QStringLiteral("codigobarra"),
                                      util.Rellena(util.TextoCampo(mRsArticulo.Fields(QStringLiteral("id")).Value), 25));
                 mRsArticulo.Update();
             }
             db.CierraRecordset(mRsArticulo);
         }},
    };
    vb::RunTrapped(pasos, [&] { return fin; },
                   [&](const vb::VbError& e, const vb::TrappedStep&) { return RespuestaError(e, guardado); });
}
