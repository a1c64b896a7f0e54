#include "app/KrDbReplica.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "customers/ModGruposEmp.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QTextStream>

namespace krdb {

namespace {

// The tool has no windows: what the program would show goes to standard error, and a question
// takes its first answer.
class OperadorConsola : public ui::Operator {
public:
    explicit OperadorConsola(QTextStream& s) : s_(s) {}
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        s_ << (title.isEmpty() ? QString() : title + ": ") << prompt << "\n";
        s_.flush();
        switch (style & 7) {
        case ui::vbYesNo: case ui::vbYesNoCancel: return ui::vbYes;
        case ui::vbRetryCancel: return ui::vbCancel;
        case ui::vbAbortRetryIgnore: return ui::vbAbort;
        default: return ui::vbOK;
        }
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
    int ErrorDialog(const vb::VbError& error, int, const QString& routine, const QString&) override {
        s_ << (routine.isEmpty() ? QString() : routine + ": ") << ui::ErrorDialogText(error) << "\n";
        s_.flush();
        return ui::vbAbort;
    }
    int ShowModal(const QString&, QWidget*, const std::function<int()>&) override { return 0; }

private:
    QTextStream& s_;
};

}  // namespace

int CorreReplica(const ConnectionArgs& conexion, const PedidoReplica& pedido, QTextStream& avisos) {
    OperadorConsola operador(avisos);
    ui::SetOperator(&operador);
    DB_Dll& db = ModGlobal::gDB.Get();
    int resultado = 1;
    try {
        db.gCnn.Open(ConnectionText(conexion), conexion.user, conexion.password);
        db.gOpenFlag = true;
        db.gEsAdmin = true;
        db.gServidor = conexion.server.isEmpty() ? QStringLiteral("(local)") : conexion.server;
        db.gDbName = conexion.dbname;
        db.gUsuario = conexion.user;
        ModGlobal::gUsuarioLogeado = conexion.user;
        ModGruposEmp::FijaSalidaAvisos([&](const QStringList& lineas) {
            for (const QString& l : lineas) avisos << l << "\n";
            avisos.flush();
        });
        QString tabla = pedido.tabla, condicion = pedido.condicion;
        long operacion = pedido.operacion;
        QStringList claves = pedido.claves;
        while (claves.size() < 6) claves << QString();
        ModGruposEmp::ReplicaCambioEnGrupo(tabla, operacion, claves[0], claves[1], claves[2], claves[3], claves[4],
                                           claves[5], condicion, QString(), false);
        resultado = ModGruposEmp::UltimaReplicaCompleta() ? 0 : 1;
    } catch (const vb::VbError& e) {
        avisos << "kr-db: " << e.Description << "\n";
        avisos.flush();
    }
    ModGruposEmp::FijaSalidaAvisos(nullptr);
    for (DB_Dll* d : {&db, &ModGruposEmp::gDBGrupo.Get()})
        if (d->gCnn.State() != ado::adStateClosed) d->gCnn.Close();
    ui::SetOperator(nullptr);
    return resultado;
}

}  // namespace krdb
