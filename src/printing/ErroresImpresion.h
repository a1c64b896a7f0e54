// The error numbers of the report engine, one per kind; every error is a vb::VbError with a
// Spanish description and the source kOrigen.
#pragma once

namespace printing::errores {

inline constexpr const char* kOrigen = "MotorReportesQt";

// "No se encuentra el Formulario <file>" (a report file or its base definition).
inline constexpr long kFormularioNoEncontrado = 31001;
// "El archivo <file> no es un formulario de este programa".
inline constexpr long kNoEsFormulario = 31002;
// "El formulario <file> tiene un error en la línea L, columna C: <text>".
inline constexpr long kErrorSintaxis = 31003;
// A definition whose element, band or data part cannot be drawn (unknown kind, a table the
// definition does not read, a column the catalogue lacks), naming the element.
inline constexpr long kDefinicionInvalida = 31004;
// "El formulario <file> no admite la selección «<formula>»: <reason>".
inline constexpr long kSeleccionInvalida = 31005;
// "No hay datos para imprimir el formulario <file>".
inline constexpr long kSinDatos = 31006;
// "No se puede escribir el archivo <path>: <reason>".
inline constexpr long kPdfNoEscrito = 31007;
// "El destino de impresión elegido todavía no está disponible".
inline constexpr long kDestinoNoDisponible = 31008;

}  // namespace printing::errores
