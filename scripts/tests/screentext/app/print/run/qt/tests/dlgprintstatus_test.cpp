// Tests compare texts as they like.
EXPECT_EQ(label.text().toStdString(), "Zoe");
