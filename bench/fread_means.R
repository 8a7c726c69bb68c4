# The reference for reading an export: R's data.table reads it on all cores and averages
# each hole's strokes over the cards, as holecraft-rate's analysis does.
# Usage: Rscript fread_means.R EXPORT
library(data.table)
cards <- fread(commandArgs(TRUE)[1], sep = ";", dec = ",", encoding = "UTF-8")
cards <- cards[Player != "Par"]
means <- colMeans(cards[, paste("Hole", 1:18), with = FALSE], na.rm = TRUE)
cat(means, "\n")
