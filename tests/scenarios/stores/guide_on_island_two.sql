-- The second island, the first-time guide never finished: a later island shows no guide.
INSERT OR REPLACE INTO prefs VALUES('game', 'text', '{"indexLevel":1}');
INSERT OR REPLACE INTO prefs VALUES('firstTimeGuide', 'int', 1);
