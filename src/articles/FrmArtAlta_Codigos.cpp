// The article window's codes: a master row's code by its description (created under the next
// free code when missing, and read back, since another station may take the same code), and the
// next free automatic article code.
#include "CodigosArticulo.h"
#include "FrmArtAlta.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

namespace {

constexpr int kIntentosMaestro = 3;
constexpr int kCandidatosArticulo = 100;
constexpr int kLargoDescripcionMaestra = 100;

// The highest automatic article code: blank-prefixed and made of digits alone. `Sobre`, when
// given, asks only above that code. The blank-prefixed codes are the key's range from ' ' to '!',
// read downwards from its top, so the key serves the question however many articles there are.
QString SentenciaMaximoArticulo(const QString& Sobre) {
    QString sql = QStringLiteral("SELECT TOP 1 IDARTICULO AS MAXIMO FROM V_MA_ARTICULOS WHERE ");
    sql += Sobre.isEmpty() ? QStringLiteral("IDARTICULO >= ' '")
                           : QStringLiteral("IDARTICULO > ") + ModGlobal::LiteralSQL(Sobre);
    return sql + QStringLiteral(" AND IDARTICULO < '!' AND LTRIM(IDARTICULO) NOT LIKE '%[^0-9]%' ORDER BY IDARTICULO DESC");
}

// The first column of the first row of a read; `nulo` when there is none or it is Null.
QString PrimerValor(QString sql, bool& nulo) {
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    nulo = true;
    QString valor;
    if (rs.State() != 0 && !rs.EOF_()) {
        const vb::Variant v = rs.Fields(0).Value;
        nulo = vb::IsNull(v) || vb::IsEmpty(v);
        valor = UtilTexto().TextoCampo(v);
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return valor;
}

// Whether the digits `a` read as a greater number than the digits `b` (leading zeros aside).
bool MayorNumero(QString a, QString b) {
    while (a.size() > 1 && a.startsWith(QLatin1Char('0'))) a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0'))) b.remove(0, 1);
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

}  // namespace

bool FrmArtAlta::ArticuloQueResponde(QString& Codigo, QString* Descripcion) {
    ado::RecordsetPtr rs;
    bool porBarra = false;
    QString descripcion, udBase, lote;
    double cantidad = 0;
    vb::Currency importe;
    int unidadNegocio = 1;   // any business unit, without its message
    if (!ModGlobal::BuscaArticulo(Codigo, rs, true, porBarra, descripcion, QString(), udBase, QString(), cantidad, importe,
                                  lote, QString(), unidadNegocio))
        return false;
    if (Descripcion && rs && rs->State() != 0 && !rs->EOF_())
        *Descripcion = UtilTexto().TextoCampo(rs->Fields(QStringLiteral("Descripcion")).Value).trimmed();
    return true;
}

QString FrmArtAlta::SiguienteCodigoMaestro(const QString& Tabla, const QString& Clave) {
    for (QChar prefijo : CodigosArticulo::PrefijosMaestro()) {
        bool nulo = true;
        const QString maximo =
            PrimerValor(QStringLiteral("SELECT MAX(") + Clave + QStringLiteral(") AS Maximo From ") + Tabla +
                            QStringLiteral(" WHERE (SUBSTRING(") + Clave + QStringLiteral(", 1, 1) = ") +
                            ModGlobal::LiteralSQL(QString(prefijo)) + QStringLiteral(") "),
                        nulo);
        const QString codigo = CodigosArticulo::CodigoMaestroDesdeMaximo(prefijo, maximo, !nulo);
        if (!codigo.isEmpty()) return codigo;
    }
    return QString();
}

QString FrmArtAlta::ElCodigo(const QString& TablaMaestra, QString& DescripcionBuscada) {
    DescripcionBuscada = UtilTexto().QuitaCaracteres(DescripcionBuscada, QStringLiteral("'"), QStringLiteral("\""),
                                                     QStringLiteral(","));
    const QString tabla = TablaMaestra.toLower();
    QString clave, clase;
    bool rellena = true;
    if (tabla == QLatin1String("v_ta_rubros")) {
        clave = QStringLiteral("IdRubro");
        clase = QStringLiteral("el rubro");
    } else if (tabla == QLatin1String("v_ta_tipoarticulo")) {
        clave = QStringLiteral("IdTipo");
        clase = QStringLiteral("la marca");
        rellena = false;
    } else if (tabla == QLatin1String("v_ta_unidad")) {
        clave = QStringLiteral("IdUnidad");
        clase = QStringLiteral("la unidad");
    } else {
        return QString();
    }
    // Cut to the master column, so that the insert is never refused for its length.
    DescripcionBuscada = DescripcionBuscada.left(kLargoDescripcionMaestra);
    const QString& desc = DescripcionBuscada;
    DB_Dll& db = ModGlobal::gDB.Get();
    UtilTexto util;
    QString primerError;
    for (int intento = 0; intento < kIntentosMaestro; ++intento) {
        ado::Recordset rs;
        if (db.ExisteEnTablaST(TablaMaestra, desc, QStringLiteral("descripcion"), &rs, ado::adBSTR, QString(), false)) {
            const QString codigo = UtilTexto().TextoCampo(rs.Fields(clave).Value);
            db.CierraRecordset(rs);
            return codigo;
        }
        db.CierraRecordset(rs);
        QString codigo = SiguienteCodigoMaestro(TablaMaestra, clave);
        if (codigo.isEmpty()) {
            ui::MsgBox(QStringLiteral("No quedan códigos libres en ") + TablaMaestra + QLatin1Char('.'), ui::vbCritical,
                       QStringLiteral("Aviso al operador"));
            return QString();
        }
        if (rellena) codigo = UtilTexto().Rellena(codigo, 4);
        QString insert = QStringLiteral("insert into ") + TablaMaestra + QLatin1Char('(') + clave.toLower() +
                         QStringLiteral(",descripcion) values(") + ModGlobal::LiteralSQL(codigo) + QLatin1Char(',') +
                         ModGlobal::LiteralSQL(desc) + QLatin1Char(')');
        if (clave == QLatin1String("IdUnidad")) insert.replace(QStringLiteral("(idunidad,"), QStringLiteral("(idUnidad,"));
        db.gCnn.ErrorsList().Clear();
        db.EjecutaConsultaSQL(insert);
        if (db.gCnn.ErrorsList().Count() > 0 && primerError.isEmpty())
            primerError = db.gCnn.ErrorsList().Item(0).Description;
        // The row of that code must hold this description: another station may have taken the code.
        ado::Recordset fila;
        const bool existe = db.ExisteEnTablaST(TablaMaestra, codigo, clave, &fila, ado::adBSTR, QString(), false);
        const QString guardada = existe ? util.TextoCampo(fila.Fields(QStringLiteral("descripcion")).Value) : QString();
        db.CierraRecordset(fila);
        if (existe && guardada == desc) return codigo;
    }
    ui::MsgBox(QStringLiteral("No se pudo dar de alta ") + clase + QStringLiteral(" '") + desc + QStringLiteral("': ") +
                   primerError + QLatin1Char('.'),
               ui::vbCritical, QStringLiteral("Aviso al operador"));
    return QString();
}

QString FrmArtAlta::CodigoArticuloLibre() {
    UtilTexto util;
    bool nulo = true;
    QString maximo = PrimerValor(SentenciaMaximoArticulo(QString()), nulo);
    QString n = CodigosArticulo::CodigoArticuloSiguiente(nulo ? QString() : maximo);
    for (int candidato = 0; candidato < kCandidatosArticulo && !n.isEmpty(); ++candidato) {
        const QString n25 = util.Rellena(n, 25);
        bool tomado = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), n, QStringLiteral("IdArticulo"),
                                                    nullptr, ado::adBSTR, QString(), true);
        if (!tomado) {
            // Any article that answers to the code at the counter (its barcode, another unit's
            // article) takes it too.
            QString codigo = n25;
            tomado = ArticuloQueResponde(codigo);
        }
        if (!tomado) return n25;
        // Jump to the highest automatic code above the taken one, or to the next number.
        maximo = PrimerValor(SentenciaMaximoArticulo(n25), nulo);
        const QString siguiente = CodigosArticulo::CodigoArticuloSiguiente(nulo ? n : maximo);
        if (siguiente.isEmpty() || !MayorNumero(siguiente, n)) break;
        n = siguiente;
        LblProceso->SetCaption(QStringLiteral("Buscando Codigo ") + util.Rellena(n, 25));
        LblProceso->repaint();
    }
    ui::MsgBox(QStringLiteral("No se pudo dar de alta automaticamente\r\nError al obtener el nuevo codigo ") +
                   util.Rellena(n, 25),
               ui::vbCritical, QStringLiteral("Atención"));
    return QString();
}
