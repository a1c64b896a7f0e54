// The first characters the rows of a save keep of a header text whose column is wider: the
// header row's address and postal code and the sales entry's detail (the voucher's observation).
// The header boxes are limited to them, so what is typed is what is stored.
#pragma once

namespace voucher {

constexpr int kCorteDomicilio = 50;
constexpr int kCorteCodigoPostal = 7;
constexpr int kCorteDetalleAsiento = 200;

}  // namespace voucher
