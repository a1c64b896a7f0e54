/*
 * Sets the picture of one article from the command line: it checks the image, connects, confirms
 * the article exists, makes the thumbnails and stores their path in the article's row. The
 * connection and session data go into the shared gDB object first, because the later calls work
 * through it. A VbError becomes a line in the notices, and the exit code stays 1 unless the update
 * ran.
 */
#include "app/KrDbImagen.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "app/KrDbOperador.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QFileInfo>
#include <QTextStream>

namespace krdb {

int GuardaImagen(const ConnectionArgs& conexion, const PedidoImagen& pedido, QTextStream& avisos) {
    OperadorConsola operador(avisos);
    ui::SetOperator(&operador);
    DB_Dll& db = ModGlobal::gDB.Get();
    int resultado = 1;
    const UtilTexto util;
    const QString codigo = pedido.articulo.trimmed();
    try {
        if (!QFileInfo(pedido.archivo).isFile() || Rt_ImgThumbs::LeeImagen(pedido.archivo).isNull())
            throw vb::VbError(481, QStringLiteral("No es un archivo de imagen: ") + pedido.archivo);
        db.gCnn.Open(ConnectionText(conexion), conexion.user, conexion.password);
        db.gOpenFlag = true;
        db.gServidor = conexion.server.isEmpty() ? QStringLiteral("(local)") : conexion.server;
        db.gDbName = conexion.dbname;
        db.gUsuario = conexion.user;
        ModGlobal::gUsuarioLogeado = conexion.user;
        // The same padded key serves the lookup and the update, so both address the same row.
        const QString clave = ModGlobal::LiteralSQL(util.Rellena(codigo, 25));
        ado::RecordsetPtr rs = db.gCnn.Execute(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + clave);
        if (!rs || rs->State() != ado::adStateOpen || rs->EOF_())
            throw vb::VbError(5, QStringLiteral("No existe el artículo ") + codigo + QLatin1Char('.'));
        const QString carpeta = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed();
        QString guardada;
        // The absolute path, so that the copy does not depend on the folder kr-db runs in.
        if (Rt_ImgThumbs::GeneraMiniaturas(carpeta, QFileInfo(pedido.archivo).absoluteFilePath(), codigo, 0, guardada)) {
            db.gCnn.Execute(QStringLiteral("UPDATE V_MA_ARTICULOS SET RutaImagen = ") + ModGlobal::LiteralSQL(guardada) +
                            QStringLiteral(", Imagen = NULL, DESDETRIGGER = 1 WHERE IDARTICULO = ") + clave);
            avisos << "Imagen de " << codigo << ": " << Rt_ImgThumbs::RutaAbsoluta(guardada) << "\n";
            // Reached only after the update; thumbnails that could not be made leave the 1.
            resultado = 0;
        }
    } catch (const vb::VbError& e) {
        avisos << "kr-db: " << e.Description << "\n";
    }
    avisos.flush();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    // The operator is a local object, so it must be unregistered before the function returns.
    ui::SetOperator(nullptr);
    return resultado;
}

}  // namespace krdb
