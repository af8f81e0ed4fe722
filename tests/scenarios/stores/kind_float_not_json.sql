-- A game row of kind float holding a bare number: kept aside byte for byte.
INSERT OR REPLACE INTO prefs VALUES('game', 'float', 38);
