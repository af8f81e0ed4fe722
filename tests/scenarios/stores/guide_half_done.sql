-- The first island with three of the first-time guide's five steps done (the mine entrance, a block,
-- a pump): the guide goes on at the oil shop.
INSERT OR REPLACE INTO prefs VALUES('firstTimeGuide', 'int', 3);
