// The coupons of a saved sale: registration of each coupon (raffle number, row, barcode) in one
// transaction, its print row, the campaign's logo, the print on the campaign's form and the
// voucher's action row. A failure here never touches the stored voucher.
#include "customers/ModPuntos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/MotorReportes.h"
#include "common/UtilCampoBinario.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "printing/ArchivoReporte.h"
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <vector>

namespace ModPuntos {

namespace {

// Turns a stored voucher into printed coupons. ImprimeCuponesPuntos asks EvaluaCampaniasPuntos for
// a campaign, then for each coupon commits its registration, writes the user's print row, prints
// the form and deletes that row, and closes with one action row for the voucher. The order
// matters: the form selects by the coupon's identity, which exists only once RegistraCuponImpreso
// has inserted it. Registration reports failure through its Registro and stops the loop, while the
// print row, logo, printing and action row run inside Ignorando, so their database errors are only
// logged. The steps share the main connection, the logged-in user and the report engine.
void Anota(const QString& rutina, const QString& mensaje) {
    errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                          errorlog::Linea(errorlog::ParteRutina(rutina), mensaje, 0));
}

// A statement of the main connection that must leave no error; the first one is raised.
ado::RecordsetPtr Ejecuta(ado::Connection& cn, const QString& sql, long* afectados = nullptr,
                          const std::vector<vb::Variant>* valores = nullptr) {
    // With bound values the text must hold one "?" for each of them, in the same order; without
    // them it runs as it stands.
    ado::RecordsetPtr rs = valores ? cn.Execute(sql, *valores, afectados) : cn.Execute(sql, afectados);
    ado::Errors& errores = cn.ErrorsList();
    // A provider can leave errors in the connection's collection without throwing, so it is read
    // after each execution. The native number travels in the exception along with the description.
    if (errores.Count() > 0) {
        const ado::Error& e = errores.Item(0);
        throw vb::VbError(static_cast<int>(e.NativeError), e.Description, QString::fromLatin1(errorlog::kOrigenDatos));
    }
    return rs;
}

// The first column of a query's first row as text (empty without a row).
QString Valor(ado::Connection& cn, const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    QString valor;
    // A query without rows gives an empty text, which the callers' vb::Val turns into 0; that is
    // how a missing identity is noticed.
    if (rs.State() == ado::adStateOpen && !rs.BOF() && !rs.EOF_()) valor = UtilTexto().TextoCampo(rs.Fields(0).Value);
    rs.Close();
    return valor;
}

// Runs a step whose failure is logged and passed over.
template <typename F>
void Ignorando(const char* rutina, F&& paso) {
    // Only vb::VbError is caught here; an exception of another type passes through to the caller.
    try {
        paso();
    } catch (const vb::VbError& e) {
        Anota(QString::fromLatin1(rutina), e.Description);
    }
}

// The three heading formulas of the coupon form, each value's apostrophes doubled.
QStringList FormulasEmpresa() {
    const auto cfg = [](const char* clave) { return ModGlobal::Cfg(QLatin1String(clave)); };
    const auto formula = [](const char* nombre, const QString& valor) {
        return QLatin1String(nombre) + QStringLiteral(" = '") + ModGlobal::Apostrofos(valor) + QLatin1Char('\'');
    };
    // The list keeps five places, the last two empty. An apostrophe in a company value would end
    // the quoted formula early, hence the doubling.
    return {formula("EMPRESA", cfg("NOMBRE")),
            formula("DIRECCION", cfg("CALLE") + QLatin1Char(' ') + cfg("NUMERO") + QLatin1Char(' ') +
                                     cfg("LOCALIDAD") + QLatin1Char('(') + cfg("CPOSTAL") + QLatin1Char(')')),
            formula("TELEFONO", cfg("TELEFONO")),
            QString(),
            QString()};
}

// The printer of the campaign: "name|second part"; a text without a bar is the printer's name.
void FijaImpresora(MotorReportes& motor, const QString& impresora) {
    const QString texto = impresora.trimmed();
    // The split is at the first bar and both parts are trimmed: "Caja1 | LPT1" gives "Caja1" and
    // "LPT1", while "Caja1" alone leaves the second part empty.
    const qsizetype barra = texto.indexOf(QLatin1Char('|'));
    motor.SetNombreImpresora(barra < 0 ? texto : texto.left(barra).trimmed());
    motor.SetSegundaParteImpresora(barra < 0 ? QString() : texto.mid(barra + 1).trimmed());
}

// One coupon handed to the engine: the campaign's row, the coupon's print row and this user's.
void ImprimeCupon(const Campania& c, qint64 IdCupon) {
    MotorReportes& motor = gReportes();
    // The engine is shared, so destination and printer are set again for each coupon instead of
    // relying on what an earlier print left.
    motor.SetDestino(motor.DestinoImpresora());
    FijaImpresora(motor, c.Impresora);
    // All three conditions must hold. For campaign 5, coupon 123 and user ANA it reads
    // {V_MA_PUNTOS.ID}=5 and {AUX_MA_PUNTOS.ID_BARRA}=123 and {AUX_MA_PUNTOS.USUARIO}='ANA', so
    // print rows of other users stay out.
    const QString seleccion = QStringLiteral("{V_MA_PUNTOS.ID}=") + QString::number(c.Id) +
                              QStringLiteral(" and {AUX_MA_PUNTOS.ID_BARRA}=") + QString::number(IdCupon) +
                              QStringLiteral(" and {AUX_MA_PUNTOS.USUARIO}='") +
                              ModGlobal::Apostrofos(ModGlobal::gUsuarioLogeado) + QLatin1Char('\'');
    // Without the form file the engine is not called. The coupon was committed before this point
    // and stays registered.
    if (printing::ArchivoReporte(c.Reporte).isEmpty()) {
        ui::MsgBox(QStringLiteral("No se encuentra el Formulario ") + c.Reporte, ui::vbInformation,
                   QStringLiteral("Atención"));
        return;
    }
    Ignorando("ImprimeCuponesPuntos", [&] {
        motor.Imprimir(c.Reporte, {QString()}, seleccion, ModGlobal::gDSN, FormulasEmpresa(),
                       {QString(), QString(), QString()});
    });
}

// The PC's date and time in whole seconds, as the action rows keep it.
QDateTime AhoraEnSegundos() {
    QDateTime ahora = QDateTime::currentDateTime();
    ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
    return ahora;
}

}  // namespace

std::function<quint32()>& FuenteNumeroControl() {
    // The static is built on the first call and returned by reference, so a replacement assigned
    // by the caller stays in force. The upper bound of bounded is exclusive, which makes 100000000
    // the highest value.
    static std::function<quint32()> fuente = [] { return QRandomGenerator::system()->bounded(1u, 100000001u); };
    return fuente;
}

QString CodigoBarras(qint64 IdCupon, const QString& Sucursal, quint32 NumeroControl) {
    // Coupon 123 of "0001" with control 4567 joins "123", "1" and "4567" into "12314567", padded
    // to "0000012314567". vb::Val drops the zeros of the point of sale, and rightJustified does
    // not cut a text longer than 13.
    const QString digitos = QString::number(IdCupon) + QString::number(static_cast<qint64>(vb::Val(Sucursal))) +
                            QString::number(NumeroControl);
    return digitos.rightJustified(13, QLatin1Char('0'));
}

void ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante) {
    if (ModGlobal::Cfg(QStringLiteral("USA_CUPONES_DESCUENTO")) != QLatin1String("SI")) return;
    Campania c;
    try {
        if (!EvaluaCampaniasPuntos(TC, IdComprobante, c)) return;
    } catch (const vb::VbError& e) {
        // An evaluation that could not finish gives no coupon and no action row.
        Anota(QStringLiteral("EvaluaCampaniasPuntos"), e.Description);
        return;
    }
    for (int k = 1; k <= c.Cantidad; ++k) {
        // The logo belongs to the campaign, not to the coupon, so it is loaded once, before the
        // first form is printed.
        if (k == 1) Ignorando("CargaLogoCupon", [&] { CargaLogoCupon(c.Id); });
        // Registration comes before printing, so that paper only comes out for a committed coupon.
        // The first four characters of the voucher number are its point of sale.
        const Registro r = RegistraCuponImpreso(c.Id, IdComprobante.left(4), c.Opcion);
        // Another station may have taken the last raffle numbers since the evaluation counted
        // them; the loop then ends without a message.
        if (r.Agotada) break;
        if (r.Id == 0) {
            Anota(QStringLiteral("RegistraCuponImpreso"), r.Motivo);
            ui::MsgBox(QStringLiteral("No se pudo registrar el cupón de la campaña ") + QString::number(c.Id) +
                           QStringLiteral(": ") + r.Motivo + QStringLiteral(". No se imprimió."),
                       ui::vbInformation, QStringLiteral("Aviso"));
            break;
        }
        // The form reads the barcode from this row, so it has to be in place before the print.
        CargaAuxCupones(r.Id, c.Id);
        ImprimeCupon(c, r.Id);
        // A coupon the printer refused opens in the preview now: the next one, of the same form
        // and voucher, would take its place among the refused prints.
        Ignorando("ImprimeCuponesPuntos", [] { gReportes().MuestraNoImpresos(); });
        // The print row has served its coupon; another counter under this user name has its own.
        Ignorando("CargaAuxCupones", [&] {
            Ejecuta(ModGlobal::gDB->gCnn, QStringLiteral("DELETE FROM AUX_MA_PUNTOS WHERE ID_BARRA = ") + QString::number(r.Id));
        });
    }
    RegistraAccionCupon(TC, IdComprobante, QStringLiteral("0"), QStringLiteral("I"), QString::number(c.Id),
                        QString::number(c.Cantidad));
}

Registro RegistraCuponImpreso(qint64 IdCampania, const QString& Sucursal, int Opcion) {
    return RegistraCuponImpreso(IdCampania, Sucursal, Opcion, ModGlobal::gDB->gCnn);
}

Registro RegistraCuponImpreso(qint64 IdCampania, const QString& Sucursal, int Opcion, ado::Connection& cn) {
    Registro r;
    const QString campania = QString::number(IdCampania);
    // Tells the handler whether BeginTrans succeeded; if it did not, there is nothing to roll
    // back.
    bool abierta = false;
    const QDate hoy = ModGlobal::FechaHoraServidor().date();
    try {
        cn.BeginTrans();
        abierta = true;
        // Stays null for campaigns that are not raffles, so their coupons are stored without a
        // raffle number.
        vb::Variant sorteo = vb::Null();
        if (Opcion == 2) {
            long afectados = 0;
            // Test and increment are one statement, so two stations cannot take the same number,
            // and the row stays locked until the transaction ends. With CUPON_PROXIMO 9 and
            // CUPON_HASTA 10 it becomes 10 and the coupon gets 9; the next attempt matches no row.
            Ejecuta(cn, QStringLiteral("UPDATE V_MA_PUNTOS SET CUPON_PROXIMO = CUPON_PROXIMO + 1 WHERE ID = ") + campania +
                        QStringLiteral(" AND CUPON_PROXIMO < CUPON_HASTA"),
                    &afectados);
            if (afectados != 1) {
                cn.RollbackTrans();
                r.Agotada = true;
                return r;
            }
            // Read inside the same transaction, the counter already includes this coupon's
            // increment, so the coupon's own number is one less.
            sorteo = vb::Variant(static_cast<qint64>(
                vb::Val(Valor(cn, QStringLiteral("SELECT CUPON_PROXIMO FROM V_MA_PUNTOS WHERE ID = ") + campania)) - 1));
        }
        // Drawn once and kept, because the same number goes into the row and into the barcode.
        const quint32 control = FuenteNumeroControl()();
        // The order must follow the column list of the INSERT, since the values are bound by
        // position.
        const std::vector<vb::Variant> valores{
            vb::Variant(IdCampania),
            vb::Variant(hoy),
            vb::Variant(static_cast<int>(vb::Val(Sucursal))),
            vb::Variant(static_cast<int>(control)),
            vb::Variant(UtilTexto().Rellena(ModGlobal::gCaja, 4)),
            sorteo,
        };
        Ejecuta(cn, QStringLiteral("INSERT INTO V_MV_PUNTOS_IMPRESOS (Id_padre, fh_impreso, Sucursal, numero_control, "
                               "Caja_emision, Numero_sorteo) VALUES (?, ?, ?, ?, ?, ?)"),
                nullptr, &valores);
        // @@IDENTITY belongs to the session, so it has to be read on this same connection and
        // before anything else is inserted on it.
        const qint64 id = static_cast<qint64>(
            vb::Val(Valor(cn, QStringLiteral("SELECT @@IDENTITY as last_id from V_MV_PUNTOS_IMPRESOS"))));
        if (id <= 0) throw vb::VbError(0, QStringLiteral("la base de datos no devolvió el número del cupón"), QString());
        // The barcode contains the row's identity, so it can only be written after the insert; the
        // shared transaction keeps a row without a barcode from being committed.
        Ejecuta(cn, QStringLiteral("UPDATE V_MV_PUNTOS_IMPRESOS SET CODIGOBARRA=") +
                ModGlobal::LiteralSQL(CodigoBarras(id, Sucursal, control)) + QStringLiteral(" WHERE ID=") +
                QString::number(id));
        cn.CommitTrans();
        // Set only after the commit, so a nonzero Id means a stored coupon.
        r.Id = id;
    } catch (const vb::VbError& e) {
        r.Id = 0;
        r.Motivo = e.Description;
        if (abierta) {
            try {
                // The server may already have ended the transaction because of the error, and a
                // rollback without one would fail in turn. A failure here is swallowed so that
                // Motivo keeps the first reason.
                if (vb::Val(Valor(cn, QStringLiteral("SELECT @@TRANCOUNT"))) > 0) cn.RollbackTrans();
            } catch (const vb::VbError&) {
            }
        }
    }
    return r;
}

void CargaAuxCupones(qint64 IdCupon, qint64 IdCampania) {
    Ignorando("CargaAuxCupones", [&] {
        const std::vector<vb::Variant> usuario{vb::Variant(ModGlobal::gUsuarioLogeado)};
        // Rows left under this user by earlier prints go first, so the new one stands alone.
        Ejecuta(ModGlobal::gDB->gCnn, QStringLiteral("DELETE FROM AUX_MA_PUNTOS WHERE Usuario = ?"), nullptr, &usuario);
        const QString barra =
            Valor(ModGlobal::gDB->gCnn, QStringLiteral("SELECT CODIGOBARRA FROM V_MV_PUNTOS_IMPRESOS WHERE ID=") + QString::number(IdCupon));
        const std::vector<vb::Variant> valores{vb::Variant(ModGlobal::gUsuarioLogeado), vb::Variant(IdCupon),
                                               vb::Variant(barra.trimmed()), vb::Variant(0),
                                               vb::Variant(IdCampania)};
        Ejecuta(ModGlobal::gDB->gCnn, QStringLiteral("INSERT INTO AUX_MA_PUNTOS (usuario, id_barra, cbarra, es_pruebas, id_padre) "
                               "VALUES (?, ?, ?, ?, ?)"),
                nullptr, &valores);
    });
}

void CargaLogoCupon(qint64 IdCampania) {
    QString ruta = Valor(ModGlobal::gDB->gCnn, QStringLiteral("SELECT RUTA FROM TA_LOGOS WHERE LTRIM(RTRIM(IDLOGO)) = 'LOGOEMPRESA'")).trimmed();
    if (ruta.isEmpty()) return;
    // Backslashes are turned into slashes, which Qt accepts on every platform, before the path is
    // tested as relative.
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(ruta).isRelative()) ruta = errorlog::CarpetaPrograma() + ruta;
    // A missing or unreadable file leaves the campaign's present LOGO untouched.
    if (!QFileInfo(ruta).isFile() || !QFileInfo(ruta).isReadable()) return;
    DB_Dll& db = ModGlobal::gDB.Get();
    QString sql = QStringLiteral("SELECT * FROM V_MA_PUNTOS WHERE ID=") + QString::number(IdCampania);
    ado::Recordset rs;
    // The recordset is opened with an updatable lock because the image is assigned to the field
    // and sent by Update.
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        UtilCampoBinario().CargaImagen(rs, QStringLiteral("LOGO"), ruta);
        rs.Update();
    }
    db.CierraRecordset(rs);
}

void RegistraAccionCupon(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         const QString& Accion, const QString& IdCampania, const QString& Cantidad) {
    Ignorando("RegistraAccionCupon", [&] {
        const QString ejecutable = ModGlobal::NombreEjecutable();
        // Some columns carry other data than their names suggest: SYSTEMUSER takes the
        // executable's name, NUMEROASIENTO the campaign and Periodo the number of coupons. Binding
        // is by position, so both lists must change together.
        const std::vector<vb::Variant> valores{
            vb::Variant(UtilTexto().Rellena(TC.trimmed(), 4)),
            vb::Variant(IdComprobante),
            vb::Variant(IdComplemento),
            vb::Variant(Accion),
            vb::Variant(AhoraEnSegundos()),
            vb::Variant(ModGlobal::gUsuarioLogeado),
            vb::Variant(UtilSistema().NombreEquipo()),
            vb::Variant(ejecutable),
            vb::Variant(static_cast<qint64>(vb::Val(IdCampania))),
            vb::Variant(QStringLiteral("CUPO")),
            vb::Variant(Cantidad.isEmpty() ? QStringLiteral("0") : Cantidad),
        };
        Ejecuta(ModGlobal::gDB->gCnn, QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, "
                               "FECHAHORA, Usuario, PC, SYSTEMUSER, NUMEROASIENTO, Tipo_Reg, Periodo) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                nullptr, &valores);
    });
}

}  // namespace ModPuntos
