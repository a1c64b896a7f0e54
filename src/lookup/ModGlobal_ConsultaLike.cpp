// The LIKE searches: the select of each kind of table composed from its mask, the mask's default
// condition joined to the caller's, the list shown through gConsulta() and the key handed back.
// The operator's text always goes into a literal with its apostrophes doubled; wildcards stay.
#include "lookup/ModGlobal_ConsultaLike.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_ClsCons3.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_Archivos.h"
#include "lookup/ModGlobal_ConsultasLen.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Strings.h"

namespace ModGlobal {

namespace {

bool EnBlanco(const QString& s) { return vb::Trim(s).isEmpty(); }

// "column LIKE 'pattern'" with the pattern's apostrophes doubled.
QString Como(const QString& columna, const QString& patron) {
    return columna + QStringLiteral(" LIKE '") + Apostrofos(patron) + QStringLiteral("'");
}

// The WHERE clause of a search condition and the working condition.
QString Donde(const QString& busqueda, const QString& condicion) {
    if (!busqueda.isEmpty()) {
        if (EnBlanco(condicion)) return QStringLiteral(" WHERE ") + busqueda;
        return QStringLiteral(" WHERE ") + busqueda + QStringLiteral(" AND ") + condicion;
    }
    return EnBlanco(condicion) ? QString() : QStringLiteral(" WHERE ") + condicion;
}

QString Seleccion(const QString& n, const QString& lista, const QString& desde) {
    return QStringLiteral("SELECT TOP ") + n + QStringLiteral(" ") + lista + QStringLiteral(" FROM ") + desde +
           QStringLiteral(" with(nolock)");
}

const QString kAvisoClientes = QStringLiteral("Clientes");
const QString kAvisoProveedores = QStringLiteral("Proveedores");

ConsultaLikeArmada Articulos(const PedidoLike& p, const QString& texto, bool conTexto) {
    ConsultaLikeArmada a;
    if (p.ExigeClave && !conTexto) {
        a.Aviso = QStringLiteral("Atención, por la gran cantidad de Artículos existentes al consultar se debe ingresar al "
                                 "menos parte de la clave...");
        a.EstiloAviso = ui::vbQuestion | ui::vbOKOnly;
        a.DevuelveValor = false;
        return a;
    }
    a.CampoDevuelto = QStringLiteral("IDARTICULO");
    a.ConCmpsDevueltos = true;
    QString condicion = p.Condicion;
    const bool conPrecios = condicion.contains(QStringLiteral("idlista"), Qt::CaseInsensitive);
    const QString union_ = conPrecios ? QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + p.Tabla +
                                            QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo")
                                      : QString();
    if (conTexto && p.BuscaPorCodigo) condicion = QStringLiteral("SUSPENDIDO = 0");

    QString campos;
    QString primero;
    ArmaCamposConsulta(p.RutaMascaras, p.Tabla, campos, primero, p.MostrarStock);
    if (p.ConImagen)
        campos += campos.contains(QStringLiteral("STK_MA_ARTICULOS"), Qt::CaseInsensitive)
                      ? QStringLiteral(",STK_MA_ARTICULOS.RutaImagen ")
                      : QStringLiteral(",RutaImagen ");
    if (conPrecios) {
        const UtilTexto util;
        campos = util.Reemplaza(campos, QStringLiteral("STK_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"));
        campos = util.Reemplaza(campos, QStringLiteral("V_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"));
    }
    campos = vb::Trim(campos);

    QString busqueda;
    if (conTexto) {
        // With the price list joined both tables have IdArticulo: the code is the article's.
        const QString columna = p.BuscaPorCodigo
                                    ? (conPrecios ? p.Tabla + QStringLiteral(".IdArticulo") : QStringLiteral("IdArticulo"))
                                    : primero;
        if (EnBlanco(columna))
            throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("No hay una columna de búsqueda para ") + p.Tabla,
                              QStringLiteral("SubConsultaLike"));
        QString patron;
        if (p.UsaConsultaLike) {
            QString palabras = texto;
            if (!p.BuscaPorCodigo) palabras.replace(u' ', u'%');
            patron = QStringLiteral("%") + palabras + QStringLiteral("%");
        } else {
            patron = texto + QStringLiteral("%");
        }
        busqueda = Como(columna, patron);
    }
    a.Sql = Seleccion(p.Limite, campos, p.Tabla) + union_ + Donde(busqueda, condicion);
    return a;
}

}  // namespace

QString AvisoSinCampos(const QString& que) {
    return QStringLiteral("No hay seleccionados campos personalizados para la consulta de ") + que;
}

QString UneCondicionMascara(const QString& condicion, const QString& defecto) {
    if (EnBlanco(condicion)) return defecto;
    if (defecto.isEmpty()) return condicion;
    return defecto + QStringLiteral(" and ") + condicion;
}

ConsultaLikeArmada ArmaConsultaLike(const PedidoLike& p) {
    const QString texto = vb::Trim(p.Texto);
    const bool conTexto = !texto.isEmpty();
    const QString& t = p.Tabla;
    const bool esStock = MismoTexto(t, QStringLiteral("STK_MA_ARTICULOS"));
    if (esStock || MismoTexto(t, QStringLiteral("V_MA_ARTICULOS"))) return Articulos(p, texto, conTexto);

    ConsultaLikeArmada a;
    a.EstiloAviso = ui::vbCritical | ui::vbOKOnly;
    const QString patron = QStringLiteral("%") + texto + QStringLiteral("%");
    QString condicion = p.Condicion;

    if (MismoTexto(t, QStringLiteral("MA_DESTINATARIOS"))) {
        a.CampoDevuelto = QStringLiteral("ID");
        a.ConCmpsDevueltos = true;
        a.Destinatarios = true;
        a.Sql = QStringLiteral("SELECT Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id FROM ma_destinatarios") +
                Donde(conTexto ? Como(QStringLiteral("Nombre"), patron) : QString(), condicion);
        return a;
    }

    // Kind: key, the table whose mask gives the list, the table read, and what a missing mask does.
    enum class SinMascara { AvisoFin, AvisoTodas, Lista };
    QString lista = t;
    QString desde = t;
    QString columnaDefecto;
    QString listaDefecto;
    QString aviso = kAvisoProveedores;
    SinMascara sinMascara = SinMascara::AvisoFin;
    bool clientes = false;
    bool columnaFija = false;
    if (MismoTexto(t, QStringLiteral("VT_CLIENTES")) || MismoTexto(t, QStringLiteral("VT_CLIENTESvs"))) {
        clientes = true;
        a.CampoDevuelto = QStringLiteral("CODIGO");
        lista = QStringLiteral("VT_CLIENTES");
        columnaDefecto = QStringLiteral("NUMERO_DOCUMENTO");
        condicion = EnBlanco(condicion) ? QStringLiteral("Dada_De_Baja = 0") : condicion + QStringLiteral(" and Dada_De_Baja = 0");
        aviso = kAvisoClientes;
        sinMascara = SinMascara::AvisoTodas;
    } else if (MismoTexto(t, QStringLiteral("VT_PROVEEDORES"))) {
        a.CampoDevuelto = QStringLiteral("CODIGO");
        lista = desde = QStringLiteral("VT_PROVEEDORES");
        if (EnBlanco(condicion)) condicion = QStringLiteral("Dada_De_Baja = 0");
    } else if (MismoTexto(t, QStringLiteral("MA_CONTACTOS"))) {
        a.CampoDevuelto = QStringLiteral("idContacto");
        lista = desde = QStringLiteral("MA_CONTACTOS");
        aviso = QStringLiteral("Contactos");
    } else if (MismoTexto(t, QStringLiteral("MA_CUENTAS"))) {
        a.CampoDevuelto = QStringLiteral("CODIGO");
    } else if (MismoTexto(t, QStringLiteral("VT_MAPINFO_CALLES"))) {
        a.CampoDevuelto = QStringLiteral("STREET");
        columnaDefecto = listaDefecto = QStringLiteral("STREET");
        sinMascara = SinMascara::Lista;
    } else if (MismoTexto(t, QStringLiteral("MAPINFO_LOCALIDADES"))) {
        a.CampoDevuelto = QStringLiteral("LOCALIDAD");
        columnaDefecto = QStringLiteral("LOCALIDAD");
        listaDefecto = QStringLiteral("LOCALIDAD, PARTIDO, Cod_postal");
        sinMascara = SinMascara::Lista;
    } else if (MismoTexto(t, QStringLiteral("V_MA_EMAIL"))) {
        a.CampoDevuelto = QStringLiteral("EVENTO");
        lista = desde = QStringLiteral("V_MA_EMAIL");
        columnaDefecto = listaDefecto = QStringLiteral("Evento");
        sinMascara = SinMascara::Lista;
    } else if (MismoTexto(t, QStringLiteral("V_MV_TROPA"))) {
        a.CampoDevuelto = QStringLiteral("DTE");
        lista = QStringLiteral("V_MV_TROPA");
        columnaDefecto = QStringLiteral("DTe");
        columnaFija = true;
        aviso = QStringLiteral("Tropas");
    }

    QString campos;
    QString primero;
    ArmaCamposConsulta(p.RutaMascaras, lista, campos, primero, p.MostrarStock);
    if (vb::Trim(campos) == QLatin1String("*")) {
        switch (sinMascara) {
        case SinMascara::AvisoFin:
            a.Aviso = AvisoSinCampos(aviso);
            a.CampoDevuelto.clear();
            return a;
        case SinMascara::AvisoTodas:
            // Customers without a mask: every column, only to browse.
            a.Aviso = AvisoSinCampos(aviso);
            a.DevuelveValor = false;
            a.Sql = Seleccion(p.Limite, QStringLiteral("*"), QStringLiteral("VT_CLIENTES"));
            return a;
        case SinMascara::Lista:
            campos = listaDefecto;
            primero.clear();
            break;
        }
    }
    if (a.CampoDevuelto.isEmpty()) a.CampoDevuelto = primero;   // any other table: its first field

    const QString columna = columnaFija || EnBlanco(primero) ? columnaDefecto : primero;
    QString busqueda;
    if (conTexto) {
        if (EnBlanco(columna))
            throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("No hay una columna de búsqueda para ") + t,
                              QStringLiteral("SubConsultaLike"));
        busqueda = Como(columna, patron);
        if (clientes)
            busqueda = QStringLiteral("(") + busqueda + QStringLiteral(" OR ") +
                       Como(QStringLiteral("NUMERO_DOCUMENTO"), patron) + QStringLiteral(")");
    }
    a.Sql = Seleccion(p.Limite, campos, desde) + Donde(busqueda, condicion);
    return a;
}

QString RutaMascarasLike() {
    const QString ruta = gConsulta().gRutaMascaraConsultas;
    if (!ruta.isEmpty()) return ruta;
    return UtilTexto().TerminaCarpeta(errorlog::CarpetaPrograma()) + NombreArchivoMascaras();
}

void AgregaMascarasTropa(const QString& ruta, const QString& Tabla) {
    RegMascaraConsulta reg;
    QString anchos;
    if (MismoTexto(Tabla, QStringLiteral("v_mv_tropa"))) {
        reg.Titulo = QStringLiteral("TROPA");
        reg.Campos = QStringLiteral("|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|");
        anchos = QStringLiteral("1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|");
    } else if (MismoTexto(Tabla, QStringLiteral("V_MV_TROPA_STOCK"))) {
        reg.Titulo = QStringLiteral("TROPA_STOCK");
        reg.Campos = QStringLiteral("|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|");
        anchos = QStringLiteral("1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|");
    } else {
        return;
    }
    reg.Tabla = Tabla;
    try {
        AgregaMascara(ruta, reg);
        ActualizaConsultasLen(Tabla, anchos);
    } catch (const vb::VbError&) {
        // The search goes on without the mask.
    }
}

void AgregaMascarasTropa(const QString& Tabla) { AgregaMascarasTropa(RutaMascarasLike(), Tabla); }

void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor, int NoUsado, bool BuscaPorCodigo,
                     QString& Condicion, QString& SucursalDest, QString& DatoDest, QString& ClienteDest) {
    (void)NoUsado;
    const QString tablaDada = Tabla;
    Lib_ClsCons3& consulta = gConsulta();
    PedidoLike p;
    p.Tabla = Tabla;
    p.BuscaPorCodigo = BuscaPorCodigo;
    p.RutaMascaras = RutaMascarasLike();
    p.ExigeClave = gExigeClaveConsultaLike;
    p.MostrarStock = gMostrarStockEnConsultas;
    ConsultaLikeArmada armada;
    bool armada_ = false;
    bool mostrada = false;

    // The preparation: limit, condition and the mask's default condition; once more after the
    // cattle-lot masks were added.
    auto preparacion = [&] {
        bool tropaAgregada = false;
        for (;;) {
            p.Limite = Lib_ClsCons3::LimiteFilas(ModGlobal::Cfg(QStringLiteral("TopConsArt")));
            p.Condicion = Condicion;
            const QString buscada = MismoTexto(Tabla, QStringLiteral("STK_MA_ARTICULOS")) ? QStringLiteral("V_MA_ARTICULOS")
                                                                                       : Tabla;
            p.Texto = Texto;
            if (MismoTexto(Texto, gTituloClientes) || MismoTexto(Texto, gTituloProveedores)) p.Texto.clear();
            if (!ExisteArchivo(p.RutaMascaras)) return;
            bool hallada = false;
            QString defecto;
            const QString clave = vb::Trim(buscada);
            RecorreMascaras(p.RutaMascaras, [&](const RegMascaraConsulta& reg) {
                if (!MismoTexto(reg.Clave(), clave)) return true;
                hallada = true;
                defecto = vb::Trim(reg.CondicionLimpia());
                return false;
            });
            if (hallada) {
                p.Condicion = UneCondicionMascara(p.Condicion, defecto);
                return;
            }
            if (tropaAgregada) return;
            AgregaMascarasTropa(p.RutaMascaras, buscada);
            tropaAgregada = true;
        }
    };

    vb::RunTrapped(
        {
            [&] { p.ConImagen = CfgEsSI(QStringLiteral("ConsultaArticuloConImagen")); },
            preparacion,
            [&] { p.UsaConsultaLike = CfgEsSI(QStringLiteral("UsaConsultaLIKE")); },
            [&] {
                armada = ArmaConsultaLike(p);
                armada_ = true;
            },
            [&] {
                if (armada_ && !armada.Aviso.isEmpty())
                    ui::MsgBox(armada.Aviso, armada.EstiloAviso, QStringLiteral("Aviso al Operador"));
            },
            [&] {
                if (!armada_ || armada.Sql.isEmpty()) return;
                consulta.CampoDevuelto = armada.CampoDevuelto;
                consulta.ValorDevuelto = vb::Variant();   // no earlier choice comes back
                vb::CollectionPtr ninguna;
                QString campoBusqueda;
                QString donde;
                consulta.ConsultaSearch(armada.Sql, armada.ConCmpsDevueltos ? consulta.CmpsDevueltos : ninguna,
                                        QString(), campoBusqueda, donde, QString(), false, QString());
                mostrada = true;
            },
            [&] {
                if (!mostrada || !armada.DevuelveValor) return;
                const QString elegido = consulta.ValorDevuelto.toString();
                Valor = vb::Trim(elegido);
                if (!armada.Destinatarios || Valor.isEmpty()) return;
                // Cut by position as stored: a right-aligned customer code keeps its place.
                const QString id = elegido;
                ClienteDest = vb::Trim(vb::Mid(id, 1, 4));
                Valor = vb::Trim(id.size() >= 5 ? vb::Mid(id, 5, 16) : QString());
                SucursalDest = vb::Trim(id.size() >= 21 ? vb::Mid(id, 21, 6) : QString());
                DatoDest.clear();
            },
        },
        [](const vb::VbError& e) {
            const int respuesta = ProcesaError(e, std::nullopt, QStringLiteral("SubConsultaLike"));
            if (respuesta == ui::vbRetry) return static_cast<int>(vb::TrapRetry);
            if (respuesta == ui::vbIgnore) return static_cast<int>(vb::TrapIgnore);
            return static_cast<int>(vb::TrapAbort);
        });
    Tabla = tablaDada;
}

void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor, bool BuscaPorCodigo, const QString& Condicion) {
    QString condicion = Condicion;
    QString sucursal;
    QString dato;
    QString cliente;
    SubConsultaLike(Tabla, Texto, Valor, 0, BuscaPorCodigo, condicion, sucursal, dato, cliente);
}

}  // namespace ModGlobal
