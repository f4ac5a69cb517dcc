-- not XML: copied unchanged
print("caravan 2.0")
