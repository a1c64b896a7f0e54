-- The pallet an order's line goes on: an order's lines load in that order (lines without one first).
ALTER TABLE V_MV_CPTEINSUMOS ADD PALLETS int NULL
ALTER TABLE C_MV_CPTEINSUMOS ADD PALLETS int NULL
