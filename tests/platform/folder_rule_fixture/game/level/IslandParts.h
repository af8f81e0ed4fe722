// The part list.
#pragma once
