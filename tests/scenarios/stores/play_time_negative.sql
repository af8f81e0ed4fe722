-- allPlayTime negative.
INSERT OR REPLACE INTO prefs VALUES('game', 'text', '{"indexLevel":0,"characterUpgrade":{"FloorLevel":0,"BalonLevel":2,"PickLevel":3},"currency":{"Money":777.5,"Oil":[0.0,1.5,0.0],"GemsIndex":[2,3,0,0,0,5],"Teleport":false,"IndexPickOpen":0,"countFloors":0,"FixIdleIncome":0,"vibrationEnable":false,"OpenPower":false,"BoosterPower":0,"OpenSpeed":false,"BoosterSpeed":0},"RandomLevelData":{"lastCostLevel":0.0,"twoLastLevels":[],"isEndLevel":false},"lastQuit":"2026-12-23T04:40:41","isOpenDebug":false}');
INSERT OR REPLACE INTO prefs VALUES('allPlayTime', 'float', -1e30);
