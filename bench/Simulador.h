// The tax-agency simulator for the benchmarks that talk to it: kr-afip-sim serving a folder of its
// own certificates on a free port of 127.0.0.1 over HTTP, ended with the benchmark, and the
// station's settings pointed at it.
#pragma once
#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include <QProcess>
#include <QTemporaryDir>

// kr-afip-sim serving a folder of its own certificates on a free port, ended with the benchmark.
struct Simulador {
    QTemporaryDir carpeta;
    QProcess servir;
    QByteArray clave;
    int puerto = 0;

    bool Inicia() {
        QProcess certificados;
        certificados.start(KR_AFIP_SIM, {"certificados", "--carpeta", carpeta.path(), "--cuit", "30712345671"});
        if (!certificados.waitForFinished(30000) || certificados.exitCode() != 0) return false;
        clave = certificados.readAllStandardOutput();
        servir.start(KR_AFIP_SIM, {"servir", "--carpeta", carpeta.path(), "--puerto", "0"});
        QByteArray salida;
        while (!salida.contains('\n') && servir.waitForReadyRead(30000)) salida += servir.readAllStandardOutput();
        if (!salida.startsWith("PUERTO ")) return false;
        puerto = salida.mid(7, salida.indexOf('\n') - 7).trimmed().toInt();
        return puerto > 0;
    }
    ~Simulador() {
        servir.terminate();
        if (!servir.waitForFinished(5000)) servir.kill();
        servir.waitForFinished(5000);
    }
    // The station's [FacturaElectronica] pointed at it and the shop's key stored.
    void ApuntaEstacion() const {
        const UtilIni ini;
        const QString url = QString("http://127.0.0.1:%1").arg(puerto);
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "URL_WSAA", url + "/ws/services/LoginCms");
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "URL_WSFE", url + "/wsfev1/service.asmx");
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "CERTIFICADO", carpeta.path() + "/cliente.pem");
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "CUIT", "30712345671");
        secrets::SetSecret("FE_CLAVE_PRIVADA", QString::fromLatin1(clave));
    }
};

